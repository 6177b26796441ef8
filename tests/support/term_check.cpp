// A small program for the terminal check: it opens the platform, draws a
// window, shows the code of every key or click it gets, ends on "q", and then
// reports whether the terminal was given back in its usual modes.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/keys.h"
#include "console/libraries.h"
#include "console/screen.h"
#include "console/windows.h"
#include "platform/platform.h"
#include "platform/process.h"

using namespace krv;

int main() {
    const int status = platform::RunOnPlatform(25, 80, [](platform::Platform& p) {
        Session s(p.console(), p.input(), p.clock());
        console::SetLayoutOrigin(s);
        console::ClearScreen(s, 7);
        console::ConsoleTitle(s, "KRV terminal check");
        console::DispWindow(s, 5, 10, 9, 40, 0x1F, "KRV", "q ends", 1, 0, 1);
        console::PrintAt(s, 7, 12, "Terminal check", 0x1F);
        for (;;) {
            const console::Key k = console::WaitKey(s);
            std::string line;
            if (k.IsMouse()) {
                line = "Click " + std::to_string(k.row) + "," + std::to_string(k.col) + " kind " +
                       std::to_string(k.MouseKind());
            } else {
                line = "Key " + std::to_string(k.Code());
            }
            line.resize(28, ' ');
            console::PrintAt(s, 8, 12, line, 0x1E);
            if (k.Code() == 'q') break;
            if (k.Code() == 's') { // hand the terminal to another program and take it back
                s.con.Suspend();
                platform::StartProgram({"true"}, platform::StartOptions{true, false});
                s.con.Resume();
                console::PrintAt(s, 8, 12, "Resumed", 0x1E);
            }
        }
        return 0;
    });
    if (status != 0) return status;
    termios t{};
    const bool ok = tcgetattr(0, &t) == 0;
    std::printf("RESTORED icanon=%d echo=%d isig=%d\n", ok && (t.c_lflag & ICANON) ? 1 : 0,
                ok && (t.c_lflag & ECHO) ? 1 : 0, ok && (t.c_lflag & ISIG) ? 1 : 0);
    std::fflush(stdout);
    // A terminal may drop what a program wrote just before it ended.
    usleep(300 * 1000);
    return 0;
}
