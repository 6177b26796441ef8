// A person's runs from the title screen: keys scripted on the memory
// console, the whole program from the start-up to the end, in a home folder
// of its own with two bundled teams.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "console/keys.h"
#include "platform/files.h"
#include "shared/stats_data.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "support/console_fixture.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

constexpr const char* Down = "\x1b[B";
constexpr const char* Esc = "\x1b";

struct MenuHome {
    fs::path dir, old;
    MenuHome() {
        dir = fs::temp_directory_path() /
              ("krv_menu_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* name : {"BASEBALL.MSG", "STADIUM.TXT", "BASEBALL.CFG", "2041ABOR.DAT", "2041NTID.DAT"})
            fs::copy_file(fs::path(KRV_SOURCE_DIR) / "data" / name, dir / name);
        old = fs::current_path();
        fs::current_path(dir);
    }
    ~MenuHome() {
        fs::current_path(old);
        fs::remove_all(dir);
    }
};

struct MenuRun : ::testing::Test {
    MenuHome home;
    testing::ConsoleFixture f{44, 102};
    Session& s = *f.s;
    StartupEnv env;
    MenuRun() { env.mainMenu = [](Session& ss) { return MainMenuLoop(ss); }; }
    // Keys as a terminal sends them: "\x1b[B" is Down, a lone "\x1b" Esc.
    void Keys(const std::string& k) {
        for (std::size_t i = 0; i < k.size(); ++i) {
            if (k.compare(i, 3, Down) == 0) {
                f.in.PushKey(-80);
                i += 2;
            } else {
                f.in.PushKey(k[i] == '\n' ? 13 : static_cast<unsigned char>(k[i]));
            }
        }
    }
    int Run() {
        return Startup(s, {"/LS:LINES.TXT"}, env);
    }
    int LineScores() const {
        const auto lines = platform::ReadTextLines((home.dir / "LINES.TXT").string());
        int n = 0;
        if (lines)
            for (const auto& l : *lines) n += l.find(" # ") != std::string::npos;
        return n;
    }
    bool Screen(const std::string& text) const {
        for (int r = 1; r <= f.con.Rows(); ++r)
            if (f.con.RowText(r).find(text) != std::string::npos) return true;
        return false;
    }
};

// The two teams: the folder list is left with Esc, the first team chosen
// with Enter, the second one slot further on.
const std::string PickTwoTeams = std::string(Esc) + "\n" + Esc + Down + "\n";

TEST_F(MenuRun, EscInTheMainMenuEndsTheProgram) {
    Keys(std::string("x") + Esc);
    EXPECT_EQ(Run(), ExitOk);
    EXPECT_TRUE(Screen("KRV Main Menu"));
    EXPECT_TRUE(Screen("Manual [Single Game] Mode"));
    EXPECT_EQ(f.in.Pending(), 0u);
}

TEST_F(MenuRun, ManualSingleGameThenPlayAgainWithTheSameTeams) {
    // Manual mode, the teams, each team's starter (Enter takes the first in
    // the list), the two rule questions, each team's line-up as it stands and
    // no change of positions (Esc, Esc), "Manager Options": the computer
    // manages both sides at delay 0.
    const std::string game = "\n\nnn" + std::string(4, *Esc) + "YY0" + std::string(Esc);
    Keys("x\n" + std::string(Esc) + PickTwoTeams + game);
    // After the game: N, "Play again with same teams?" Y; the same set-up
    // and game again; then Q and "Return to Main Menu?" Y; Esc ends.
    Keys("NY" + std::string(Esc) + game + "QY" + Esc);
    EXPECT_EQ(Run(), ExitOk);
    EXPECT_EQ(LineScores(), 2);
    EXPECT_EQ(f.in.Pending(), 0u);
}

TEST_F(MenuRun, TwoTeamSimulationEndsAtThePostSimulationMenuBar) {
    // Two-team mode, the teams, each team's rotation window (the first
    // starter, Esc, [O]K), "Simulation Options" (3 games), each team's
    // line-up as it stands and no change of positions, "More Simulation
    // Options" as they stand (delay 0).
    const std::string rotation = "\n" + std::string(Esc) + "O";
    Keys(std::string("x") + Down + "\n" + Esc + PickTwoTeams + rotation + rotation + "3" + Esc + std::string(4, *Esc) + Esc);
    Keys(std::string("N") + Esc);
    EXPECT_EQ(Run(), ExitOk);
    EXPECT_EQ(LineScores(), 3);
    EXPECT_EQ(f.in.Pending(), 0u);
}

void WriteMiniSchedule(const fs::path& path) {
    std::string bytes(430, ' ');
    const char* days[][2] = {{"04/01/41", "2041ABOR2041NTID"}, {"04/02/41", "2041NTID2041ABOR"}};
    for (const auto& d : days) {
        std::string rec(430, ' ');
        rec.replace(2, 8, d[0]);
        rec.replace(10, 16, d[1]);
        bytes += rec;
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(MenuRun, ScheduleReplayFromTheMenus) {
    WriteMiniSchedule(home.dir / "MINI.SCH");
    // Schedule mode, the file, the filter as it stands, the rotation form,
    // the two rule questions, "More Simulation Options"; then N and Esc.
    Keys(std::string("x") + Down + Down + "\n" + Esc + "\n" + Esc + Esc + "\n\n" + Esc + Esc);
    Keys(std::string("N") + Esc);
    EXPECT_EQ(Run(), ExitOk);
    EXPECT_EQ(LineScores(), 2);
    EXPECT_EQ(f.in.Pending(), 0u);
}

TEST_F(MenuRun, AScheduleMadeInTheEditorIsReplayedInItsOrder) {
    // Schedule mode, the folder list left, N: a new schedule typed without
    // its extension; two dates entered out of order, each with one game.
    Keys(std::string("x") + Down + Down + "\n" + Esc + "N" + "NEWSKED\n");
    f.in.PushKey(console::KeyIns);
    Keys("04/02/412041NTID2041ABOR/N:2");
    f.in.PushKey(console::KeyEsc);
    f.in.PushKey(console::KeyIns);
    Keys("04/01/412041ABOR2041NTID");
    f.in.PushKey(console::KeyEsc);
    f.in.PushKey(console::KeyF2);
    f.in.PushKey(console::KeyEsc);
    // The folder is listed again with the new schedule, which is replayed
    // (the filter, the rotation form, the rule questions, the recording
    // form and "More Simulation Options" as they stand).
    Keys(std::string("\n") + Esc + Esc + "\n\n" + Esc + Esc);
    Keys(std::string("N") + Esc);
    // The statistics set named on the command line keeps the replay's games.
    EXPECT_EQ(Startup(s, {"/LS:LINES.TXT", "/ST:SKED"}, env), ExitOk);
    EXPECT_EQ(f.in.Pending(), 0u);
    EXPECT_EQ(platform::FileSize((home.dir / "SKED.STS").string()), 3L * GameResultRecLen);
    const auto bytes = platform::ReadWholeFile((home.dir / "NEWSKED.SCH").string());
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 3u * 430);
    EXPECT_EQ((*bytes)[0], 'D');
    EXPECT_EQ(bytes->substr(430 + 2, 24), "04/01/412041ABOR2041NTID");
    EXPECT_EQ(bytes->substr(860 + 2, 36), "04/02/412041NTID2041ABOR/N:2        ");
    // Three games: one on the first date, two on the second.
    EXPECT_EQ(LineScores(), 3);
    const auto lines = platform::ReadTextLines((home.dir / "LINES.TXT").string());
    ASSERT_TRUE(lines);
    std::vector<std::string> dated;
    for (const auto& l : *lines)
        if (l.find(" # ") != std::string::npos) dated.push_back(l.substr(l.size() - 8));
    EXPECT_EQ(dated, (std::vector<std::string>{"04/01/41", "04/02/41", "04/02/41"}));
}

TEST_F(MenuRun, SeriesFromTheMenus) {
    std::ofstream(home.dir / "MINI.SER") << "/V:2041ABOR /H:2041NTID /N:2\r\n/V:2041NTID /H:2041ABOR\r\n";
    Keys(std::string("x") + Down + Down + Down + "\n" + Esc + "\n" + Esc + "\n\n" + Esc + Esc);
    Keys(std::string("N") + Esc);
    EXPECT_EQ(Run(), ExitOk);
    EXPECT_EQ(LineScores(), 3);
    EXPECT_EQ(f.in.Pending(), 0u);
}

// The program itself, headless, with the keys on its standard input: a key
// at the title screen, then Esc in the main menu ends it with status 0.
TEST(MenuProgram, EscInTheMainMenuEndsTheProgramWithStatusZero) {
    MenuHome home;
    {
        std::ofstream keys(home.dir / "keys.txt", std::ios::binary);
        keys << "x\x1b";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("KRV_HEADLESS", "1", 1);
        const int in = open("keys.txt", O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execl(KRV_BINARY, KRV_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace krv::shell
