// End to end: the program, headless from a copy of the bundled data folder,
// plays a game named on the command line and appends its line score.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// Outcome of one child run: status is the exit code, or -1 if the child did not exit normally, and
// err is all it wrote to standard error.
struct RunResult {
    int status = -1;
    std::string err;
};

// Runs the program in `dir` with KRV_SEED set, standard input empty.
RunResult RunKrv(const fs::path& dir, const std::vector<std::string>& args, const std::string& seed) {
    const fs::path errFile = dir / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        setenv("KRV_SEED", seed.c_str(), 1);
        setenv("KRV_HEADLESS", "1", 1);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // argv holds pointers into these strings, so the vector is filled completely first;
        // growing it later could move them and leave the pointers dangling.
        std::vector<std::string> all{KRV_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit ends the forked copy at once, so it neither goes on
        // with the parent's tests nor flushes inherited stdio buffers.
        _exit(127);
    }
    RunResult r;
    int st = 0;
    // Waiting first means stderr.txt is complete when it is read below.
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream e(errFile);
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    return r;
}

TEST(GameEndToEnd, CommandLineGameAppendsTheSameLineScoreForTheSameSeed) {
    const fs::path data = fs::path(KRV_SOURCE_DIR) / "data";
    if (!fs::exists(data / "2041ABOR.DAT") || !fs::exists(data / "2041ACOM.DAT")) GTEST_SKIP() << "no bundled teams";
    // The process id keeps test processes running at the same time in separate folders.
    const fs::path dir = fs::temp_directory_path() / ("krv_e2e_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(data, dir, fs::copy_options::recursive);
    const std::vector<std::string> args{"/V:2041ABOR", "/H:2041ACOM", "/VAM:Y", "/HAM:Y", "/DEL:0", "/LS:LINES.TXT"};
    std::vector<std::vector<std::string>> scores;
    // Both runs share one folder, so the second must append to the first's LINES.TXT: 4 lines
    // after run 0, 8 after run 1.
    for (int run = 0; run < 2; ++run) {
        const RunResult r = RunKrv(dir, args, "12345");
        if (r.err.find("not built yet") != std::string::npos) {
            fs::remove_all(dir);
            GTEST_SKIP() << "the start-up is not in the build yet";
        }
        const auto lines = krv::platform::ReadTextLines((dir / "LINES.TXT").string());
        ASSERT_TRUE(lines) << "status " << r.status << ": " << r.err;
        ASSERT_EQ(lines->size(), 4u * (run + 1)) << r.err;
        // Keeps the last three of the four lines just added; the block's first line stays out of
        // the comparison.
        scores.emplace_back(lines->end() - 3, lines->end());
    }
    EXPECT_EQ(scores[0], scores[1]);
    // The heading's last 9 characters are three columns, each 3 wide.
    EXPECT_EQ(scores[0][0].substr(scores[0][0].size() - 9), "  R  H  E");
    fs::remove_all(dir);
}

} // namespace
