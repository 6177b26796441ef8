// A small program for the form check: it shows a three-field form on the
// terminal, lets a person (or tmux) fill it in with keys and clicks, and
// after the terminal is given back prints the key that ended the form and
// the values, each in brackets.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/form.h"
#include "console/screen.h"
#include "console/windows.h"
#include "platform/platform.h"

using namespace krv;

int main() {
    int result = 0;
    console::Form form;
    const int status = platform::RunOnPlatform(25, 80, [&](platform::Platform& p) {
        Session s(p.console(), p.input(), p.clock());
        console::SetLayoutOrigin(s);
        console::ClearScreen(s, 7);
        const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
        console::DispWindow(s, r0 + 5, c0 + 10, r0 + 11, c0 + 60, s.ui.ColorWindow, "Form check",
                            "ESC:Continue F3:Cancel", 0, 0, 2);
        form = console::FormFromItems({"7", "12", "Name:", "7", "24", "8", "XR",        //
                                       "8", "12", "Age:", "8", "24", "3", "N ",         //
                                       "9", "12", "Sound [Y/N]", "9", "30", "1", "XR"},
                                      r0, c0);
        form.Value(3) = "Y";
        result = console::ScreenForm(s, form, {console::KeyF3, 0, console::KeyEsc}, 1);
        return 0;
    });
    if (status != 0) return status;
    std::string line = "FORM " + std::to_string(result);
    for (const auto& it : form.items) line += " [" + it.value + "]";
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    // A terminal may drop what a program wrote just before it ended.
    usleep(300 * 1000);
    return 0;
}
