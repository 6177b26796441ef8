// Opens the platform (a terminal, or the memory console without one) at the
// console size of a current system and hands it to the shell, which may
// resize it after reading its settings. Input that runs out while the
// program waits for a key ends it with exit status 3. "--help" prints the
// usage text without opening the console.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/app.h"
#include "shell/usage.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (krv::shell::WantsUsage(args)) {
        std::fputs(krv::shell::UsageText().c_str(), stdout);
        return 0;
    }
    constexpr int StartRows = 44, StartCols = 102;
    return krv::platform::RunOnPlatform(StartRows, StartCols, [&](krv::platform::Platform& p) {
        return krv::shell::RunProgram(p, args);
    });
}
