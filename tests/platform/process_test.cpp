// Programs started without waiting must not pile up as unreaped children.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/process.h"

namespace krv::platform {
namespace {

// Children of this process that have ended but were never reaped.
int ZombieChildren() {
    int zombies = 0;
    const std::string self = std::to_string(getpid());
    // Entries of /proc that are not processes have no stat file, and a process may vanish during
    // the scan. Both fail at the first read and are skipped.
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(e.path() / "stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        // The command name stands in parentheses and may itself hold blanks or a ')', so the
        // fields are counted from the last ')'. Skipping it and one blank leaves the state first
        // and the parent's id second.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state, ppid;
        rest >> state >> ppid;
        if (ppid == self && state == "Z") ++zombies;
    }
    return zombies;
}

TEST(ProcessTest, ProgramsStartedWithoutWaitingAreReaped) {
    if (!std::filesystem::exists("/proc/self/stat") || FindOnPath("true").empty()) GTEST_SKIP();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StartProgram({"true"}, {false, true}), 0);
    // Gives the three children time to end, so that one left unreaped would be counted as a zombie
    // below.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(StartProgram({"true"}, {true, true}), 0);
    EXPECT_EQ(ZombieChildren(), 0);
}

TEST(ProcessTest, CommandWordsSplitOnBlanksAndKeepQuotedBlanks) {
    // Only blanks and double quotes have a meaning; shell signs and single quotes stay in the
    // words. An empty pair of quotes is one empty word, while blanks alone give none.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"xdg-open ", {"xdg-open"}},
        {"  lp  -d  office ", {"lp", "-d", "office"}},
        {"\"/opt/My Office/soffice\" --writer", {"/opt/My Office/soffice", "--writer"}},
        {"run a;b $(x) 'q' |y", {"run", "a;b", "$(x)", "'q'", "|y"}},
        {"\"\"", {""}},
        {"   ", {}},
        {"", {}},
    };
    for (const auto& [command, words] : cases) EXPECT_EQ(CommandWords(command), words) << command;
}

} // namespace
} // namespace krv::platform
