#include "shell/setup_forms.h"

#include "console/keys.h"
#include "console/screen.h"
#include "console/windows.h"
#include "shell/form_rules.h"

namespace krv::shell {

int YesNoOptions(Session& s, std::string& answer) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 18, c0 + 22, r0 + 22, c0 + 61, s.ui.ColorWindow, "", "ESC:Continue  F3:Cancel", 0, 0, 2);
    console::PrintAt(s, r0 + 20, c0 + 24, "Play again with same teams? [y/N] ", s.ui.ColorText);
    do {
        s.con.SetCursor(r0 + 20, c0 + 58);
        answer = console::AskYesNo(s, s.ui.ColorInputFg, s.ui.ColorInputBg, s.ui.ColorFormFg, s.ui.ColorFormBg, "N");
    } while (!PlayAgainAnswered(answer));
    return console::KeyEsc;
}

} // namespace krv::shell
