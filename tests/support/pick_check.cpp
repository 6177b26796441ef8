// A small program for the pick-list check: on the terminal it shows a pick
// list in a window and, after every choice, a line with the item chosen, the
// key that ended the choice and whether it was a click; "q" ends it.
#include <string>
#include <vector>

#include "console/pick_list.h"
#include "console/screen.h"
#include "console/windows.h"
#include "platform/platform.h"

using namespace krv;

int main() {
    return platform::RunOnPlatform(25, 80, [](platform::Platform& p) {
        Session s(p.console(), p.input(), p.clock());
        console::SetLayoutOrigin(s);
        console::ClearScreen(s, 7);
        console::DispWindow(s, 5, 10, 12, 40, 0x1F, "Pick check", "[E]dit  q ends", 1, 0, 2);
        const std::vector<std::string> items = {"Alpha", "Beta", std::string(20, static_cast<char>(196)),
                                                "Gamma", "%Marked", "Delta"};
        for (;;) {
            int choice = 0, key = 0, mouseChar = 0;
            bool mouse = false;
            console::PickList(s, items, static_cast<int>(items.size()), 6, 1, 20, 5, 10, 12, 40, 0x1F, 0x70, choice,
                              key, "!", mouse, mouseChar);
            if (key == 'q') return 0;
            std::string line = "Chose " + std::to_string(choice) + " key " + std::to_string(key) +
                               (mouse ? " click" : " keyboard");
            line.resize(40, ' ');
            console::PrintAt(s, 15, 10, line, 0x07);
        }
    });
}
