// Stand-in bodies until the windows and message boxes are built: they draw
// the text plainly and read one key.
#include "console/windows.h"

namespace krv::console {

void ShowMessageBox(Session& s, const std::string& msg) {
    s.con.Write(12, 1, msg, 0x1F);
    s.in.Wait();
}

void PopUp(Session& s, int row, int col, const std::string& text, int attr, int seconds, int& key) {
    s.con.Write(row, col, text, static_cast<std::uint8_t>(attr));
    key = seconds > 0 ? 0 : s.in.Wait().key;
}

std::string AskYesNo(Session& s, int, int, int, int, const std::string& def) {
    int k = s.in.Wait().key;
    if (k == 'Y' || k == 'y') return "Y";
    if (k == 'N' || k == 'n') return "N";
    return def;
}

} // namespace krv::console
