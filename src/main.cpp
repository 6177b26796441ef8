// Opens the platform (a terminal, or the memory console without one) at the
// console size of a current system and hands it to the shell, which may
// resize it after reading its settings. Input that runs out while the
// program waits for a key ends it with exit status 3.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/app.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    constexpr int StartRows = 44, StartCols = 102;
    return krv::platform::RunOnPlatform(StartRows, StartCols, [&](krv::platform::Platform& p) {
        return krv::shell::RunProgram(p, args);
    });
}
