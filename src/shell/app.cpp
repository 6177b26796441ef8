/*
 * Builds the session on the platform's console, input and clock, settles headless mode and sound
 * first, then lets Startup run everything and returns its exit status.
 */
#include "shell/app.h"

#include "shell/main_menu.h"
#include "shell/startup.h"

namespace krv::shell {

int RunProgram(platform::Platform& platform, const std::vector<std::string>& args) {
    Session s(platform.console(), platform.input(), platform.clock());
    StartupEnv env;
    env.headless = platform.headless();
    s.shell.Headless = env.headless ? TrueValue : FalseValue;
    s.sound.Allow(!env.headless); // a run without a terminal stays silent
    env.mainMenu = [](Session& ss) { return MainMenuLoop(ss); };
    return Startup(s, args, env);
}

} // namespace krv::shell
