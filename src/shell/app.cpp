#include "shell/app.h"

#include <cstdio>

namespace krv::shell {

int RunProgram(platform::Platform& platform, const std::vector<std::string>& args) {
    std::fprintf(stderr, "KRV: start-up is not built yet.\n");
    return 1;
}

} // namespace krv::shell
