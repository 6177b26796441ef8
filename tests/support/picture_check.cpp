// A small program for the picture check under tmux: it shows the picture
// file named on its command line as the game's park photo (rows 6 to 43 of a
// 44 x 102 console) with one text hole open over rows 10 to 12, columns 30 to
// 70, and says how many colours the terminal gives pictures. "c" closes the
// hole, "o" opens it again, "q" ends.
#include <string>

#include "console/keys.h"
#include "console/libraries.h"
#include "console/screen.h"
#include "platform/platform.h"

using namespace krv;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string file = argv[1];
    return platform::RunOnPlatform(44, 102, [&](platform::Platform& p) {
        Session s(p.console(), p.input(), p.clock());
        console::ClearScreen(s, 0x1F);
        console::PrintAt(s, 2, 3, "Picture colours " + std::to_string(s.con.PictureColours()), 0x1E);
        s.ui.GraphicsOn = TrueValue;
        console::ConsoleGfx(s, 1, 6, 102, 43);
        console::GfxWindowMode0(s);
        console::StretchImage(s, file, 1024, 512);
        console::DrawFrom(s, console::ColToGfxX(2, 102), console::RowToGfxY(38, 38) - 1);
        console::DrawTextRow(s, "Photo credit: Ours", 0);
        console::GfxWindowMode5(s);
        auto open = [&] {
            console::OpenTextHole(s, 21, 10, 30, 12, 70);
            console::PrintAt(s, 11, 32, "Through the hole", 0x1E);
            console::GfxRefreshAll(s);
        };
        open();
        for (;;) {
            const int k = console::WaitKey(s).Code();
            if (k == 'q') return 0;
            if (k == 'c') {
                console::CloseTextHole(s, 21);
                console::GfxRefreshAll(s);
                console::PrintAt(s, 2, 40, "Hole closed", 0x1E);
            }
            if (k == 'o') {
                open();
                console::PrintAt(s, 2, 40, "Hole opened", 0x1E);
            }
        }
    });
}
