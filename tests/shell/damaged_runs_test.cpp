// Series and schedules that cannot be played as written: the program, run
// unattended, stops before the first game with a message naming the file and
// the line or slot, and writes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "shell/schedule.h"
#include "support/run_program.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

// A copy of the bundled home folder.
struct RunHome {
    fs::path dir;
    RunHome() {
        dir = fs::temp_directory_path() / ("krv_damaged_run_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::copy(fs::path(KRV_SOURCE_DIR) / "data", dir, fs::copy_options::recursive);
    }
    ~RunHome() { fs::remove_all(dir); }
    std::string P(const std::string& n) const { return (dir / n).string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(P(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(P(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every file of the folder with its bytes, to see that a run changed nothing.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) out[e.path().filename().string()] = Read(e.path().filename().string());
        return out;
    }
    // Runs the program headless with no input; its exit status and what it
    // wrote on standard error.
    std::pair<int, std::string> Run(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {KRV_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string err = (dir.parent_path() / (dir.filename().string() + ".err")).string();
        const int status = krv::testing::RunWithInput(dir.string(), argv, {"KRV_HEADLESS=1", "KRV_SEED=7"},
                                                      "/dev/null", err);
        std::ifstream in(err);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(err);
        return {status, text};
    }
};

// Slot k (from 1) of day record r (from 1) of a schedule, 28 bytes: visitor,
// home, options.
void PutSlot(std::string& sch, int r, int k, const std::string& vis, const std::string& home, const std::string& opts) {
    const std::size_t len = static_cast<std::size_t>(ScheduleRecordLength(static_cast<long>(sch.size())));
    std::string slot = vis;
    slot.resize(8, ' ');
    slot += home;
    slot.resize(16, ' ');
    slot += opts;
    slot.resize(SchSlotWidth, ' ');
    sch.replace(len * static_cast<std::size_t>(r) + 10 + static_cast<std::size_t>(SchSlotWidth * (k - 1)), SchSlotWidth, slot);
}

TEST(DamagedRunTest, SeriesAndSchedulesThatCannotBePlayedStopBeforeTheFirstGame) {
    struct Case {
        const char* what;
        std::string series;   // the lines of BAD.SER, or "" for a schedule case
        std::function<void(std::string&)> schedule; // changes made to a copy of 2041.SCH
        const char* message;
    };
    const std::string good = "/V:2041ABOR /H:2041NTID /N:2\n";
    const Case cases[] = {
        {"a team file outside the folder, on a later line", good + "\n/V:../data/2041ABOR /H:2041NTID\n", {},
         "BAD.SER line 3: the option /V:.. names a file outside its folder. Nothing was played."},
        {"a team file that is not there", good + "/V:2041ABOR /H:NOSUCH\n", {},
         "BAD.SER line 2: the team file NOSUCH.DAT is not in the data folder. Nothing was played."},
        {"a game count that overflows", good + "/V:2041ABOR /H:2041NTID /N:99999999999\n", {},
         "line 2: the option /N:99999999999 is not a number of games from 1 to 999999"},
        {"a pairing of no games", good + "/V:2041ABOR /H:2041NTID /N:0\n", {},
         "line 2: the option /N:0 is not a number of games"},
        {"a line that names another statistics set", good + "/V:2041ABOR /H:2041NTID /ST:OTHER\n", {},
         "line 2: the option /ST:OTHER may not be given in a series line"},
        {"a line that writes into another folder", good + "/V:2041ABOR /H:2041NTID /PW:../outside/\n", {},
         "line 2: the option /PW:.. may not be given in a series line"},
        {"a first line without a home team", "/V:2041ABOR\n" + good, {}, "line 1: it names no home team (/H:)"},
        {"a slot that names another statistics set", "",
         [](std::string& sch) { PutSlot(sch, 3, 2, "2041ABOR", "2041NTID", "/ST:OTHER"); },
         "2041.SCH the games of 04/03/41, slot 2: the option /ST:OTHER may not be given in a schedule slot."},
        {"a slot that names a series", "", [](std::string& sch) { PutSlot(sch, 1, 1, "2041ABOR", "2041NTID", "/SER:X"); },
         "slot 1: the option /SER:X may not be given in a schedule slot"},
        {"a slot whose team is outside the folder", "",
         [](std::string& sch) { PutSlot(sch, 2, 1, "../2041A", "2041NTID", ""); },
         "slot 1: the team ../2041A is not a file name inside the data folder"},
        {"a slot whose team file is missing", "", [](std::string& sch) { PutSlot(sch, 5, 4, "NOSUCH", "2041NTID", ""); },
         "the team file NOSUCH.DAT is not in the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunHome home;
        std::vector<std::string> args;
        if (c.schedule) {
            std::string sch = home.Read("2041.SCH");
            c.schedule(sch);
            home.Write("2041.SCH", sch);
            args = {"/SCH:2041.SCH", "/ST:RUN", "/X:Y"};
        } else {
            home.Write("BAD.SER", c.series);
            args = {"/SER:BAD.SER", "/ST:RUN", "/X:Y"};
        }
        const auto before = home.Files();
        const auto [status, err] = home.Run(args);
        EXPECT_NE(status, 0);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_TRUE(home.Files() == before) << "the run wrote or changed a file";
        EXPECT_FALSE(fs::exists(home.dir.parent_path() / "outside"));
    }
}

// A team file whose batting order holds a pitcher in the designated hitter's
// place and whose bench is lost: the computer manager cannot pinch-hit for
// him. Every game either plays or stops with a message naming the team; none
// spins (the run has a test timeout).
TEST(DamagedRunTest, APitcherBattingWithNoBenchNeverSpins) {
    RunHome home;
    std::string team, line;
    std::istringstream in(home.Read("2041ABOR.DAT"));
    bool bench = false;
    while (std::getline(in, line)) {
        if (line.rfind("; bench", 0) == 0) bench = true;
        if (bench && line.rfind("*WL", 0) != 0) continue;
        if (line.find("Pelden") != std::string::npos) line.replace(0, 8, "       1");
        team += line + "\n";
    }
    home.Write("SPIN.DAT", team);
    for (const char* dh : {"/DH:Y", "/DH:N"}) {
        for (const auto& pair : {std::vector<std::string>{"/V:SPIN", "/H:2041NTID"}, {"/V:2041NTID", "/H:SPIN"}}) {
            std::vector<std::string> args = pair;
            args.insert(args.end(), {"/N:10", "/X:Y", dh});
            const auto [status, err] = home.Run(args);
            SCOPED_TRACE(std::string(dh) + " " + pair[0]);
            if (status != 0) {
                EXPECT_NE(err.find("SPIN"), std::string::npos) << err;
            }
        }
    }
}

} // namespace
} // namespace krv::shell
