// Damaged input, told and not played: each case damages one file of a copy of
// the bundled home folder (with a statistics set of two games in it), runs
// the program headless on it, and checks the message on standard error, a
// non-zero exit status, and that no file of the folder was written, changed
// or added.
//
// To add a case: a row of DamagedInputCases with what is damaged, how (a
// function given the folder), the command line, and the parts of the message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "shared/le_bytes.h"
#include "shared/stats_data.h"
#include "support/run_program.h"
#include "support/short_schedule.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

// A folder of one case: the bundled files and the statistics set "RUN".
class CaseFolder {
public:
    // Keeps just the path: nothing is created, and the folder is not removed with the object. This
    // is why the methods that rewrite files can be const.
    explicit CaseFolder(const fs::path& dir) : dir_(dir) {}
    std::string P(const std::string& name) const { return (dir_ / name).string(); }

    // Binary mode keeps CR LF pairs and record bytes as they are on disk. A file that cannot be
    // opened reads as an empty string.
    std::string Read(const std::string& name) const {
        std::ifstream in(P(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end
    // of the statement and a Read that follows sees the new bytes.
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(P(name), std::ios::binary) << bytes;
    }
    // The lines of a text file (CR LF) and writing them back.
    std::vector<std::string> Lines(const std::string& name) const {
        std::vector<std::string> out;
        const std::string text = Read(name);
        std::size_t at = 0;
        // A CR LF at the end of the file adds no empty last line, but an empty line in the middle
        // is kept. "A\r\n\r\nB" gives "A", "" and "B"; for the B no CR LF is found, end becomes
        // the text size, and at then passes it and ends the loop.
        while (at < text.size()) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }
    // Ends every line with CR LF, the last one too. A file whose last line had no ending therefore
    // gains one when it goes through Lines and back.
    void WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        Write(name, text);
    }
    // Changes one line (1-based) of a text file.
    void EditLine(const std::string& name, int lineNo, const std::function<void(std::string&)>& edit) const {
        // Edits replace as many characters as they remove, so that later columns stay in place:
        // replace(31, 3, " -9") overwrites columns 32 to 34, because string positions start at 0.
        // A line number beyond the file makes at() throw.
        auto lines = Lines(name);
        edit(lines.at(static_cast<std::size_t>(lineNo - 1)));
        WriteLines(name, lines);
    }
    void DropLine(const std::string& name, int lineNo) const {
        auto lines = Lines(name);
        lines.erase(lines.begin() + lineNo - 1);
        WriteLines(name, lines);
    }
    // Changes the bytes of a file.
    void EditBytes(const std::string& name, const std::function<void(std::string&)>& edit) const {
        // edit gets the whole file as one string and may also shorten it, which is how the cut
        // files are made.
        std::string b = Read(name);
        edit(b);
        Write(name, b);
    }

    // Every file of the folder with its contents.
    std::map<std::string, std::string> Snapshot() const {
        // Keyed by bare file name and holding full contents, so that two snapshots can show a
        // changed, a lost and an added file. Subfolders are not entered.
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(dir_)) all[e.path().filename().string()] = Read(e.path().filename().string());
        return all;
    }

private:
    fs::path dir_;
};

// A season file's record (file records from 1, the header first).
std::string Record(const std::string& bytes, int recLen, int n) {
    // Record n starts at (n - 1) * recLen, so n = 1 is the header and n = 2 the first record of
    // data.
    return bytes.substr(static_cast<std::size_t>((n - 1) * recLen), static_cast<std::size_t>(recLen));
}
// rec must be exactly recLen bytes long; any other length would shift all the records behind it.
void PutRecord(std::string& bytes, int recLen, int n, const std::string& rec) {
    bytes.replace(static_cast<std::size_t>((n - 1) * recLen), static_cast<std::size_t>(recLen), rec);
}
// The count is kept in the header record, so the bytes passed in must begin with that header.
int Count(const std::string& bytes) { return GetLE32(bytes, StatCountOffset); }


// Two games between two teams, added to the set RUN that the sound folder already holds. The cases
// on RUN files and on the team file 2041NTID.DAT start the program this way.
const std::vector<std::string> PairRun = {"/V:2041ABOR", "/H:2041NTID", "/N:2", "/ST:RUN", "/X:Y"};
// The cases on SHORT.SCH reach into it by byte: records of 430 bytes, slots of 28 bytes from byte
// 10 on, a second team at byte 8 of a slot and options at byte 16. So 430 * 2 + 10 + 28 + 8 is the
// second team of slot 2 in record 3.
const std::vector<std::string> ScheduleRun = {"/SCH:SHORT.SCH", "/ST:RUN", "/X:Y"};
const std::vector<std::string> FreshScheduleRun = {"/SCH:SHORT.SCH", "/ST:NEW", "/X:Y"};
// SHORT.SER is a text file with one line of options for each pairing, so its cases rewrite it as
// lines and expect the line number in the message.
const std::vector<std::string> SeriesRun = {"/SER:SHORT.SER", "/ST:RUN", "/X:Y"};

// One damaged input.
struct DamagedInput {
    const char* what;                            // the fault, for the trace
    // Runs before the program starts and before the first snapshot, so whatever it does counts as
    // the starting state.
    std::function<void(const CaseFolder&)> damage; // damages the sound folder
    std::vector<std::string> args;               // the command line
    // Each part is searched for on its own; the words between the parts and their order are left
    // open.
    std::vector<std::string> message;            // parts of the message on standard error
};

// Lines of the bundled 2041NTID.DAT: 3 header, 5-13 batting order, 15-27
// staff, 28 the staff's closing "*", 30-34 bench.
const DamagedInput DamagedInputCases[] = {
    // Statistics files.
    {"batter file out of key order",
     [](const CaseFolder& f) {
         f.EditBytes("RUN.STB", [](std::string& b) {
             // Swaps the first two data records. Record 2 has to be saved first, since the next
             // step overwrites it. The order is first broken at the later of the two, hence
             // "record 3" in the message.
             const std::string r2 = Record(b, BatterRecLen, 2);
             PutRecord(b, BatterRecLen, 2, Record(b, BatterRecLen, 3));
             PutRecord(b, BatterRecLen, 3, r2);
         });
     },
     PairRun, {"RUN.STB: record 3", "is out of key order"}},
    {"pitcher file's sentinel lost",
     [](const CaseFolder& f) {
         f.EditBytes("RUN.STP", [](std::string& b) {
             // Takes off the last record whole, so the file does not end in a partial record,
             // which is a different fault with its own case.
             b.resize(b.size() - PitcherRecLen);
             // The header's count is lowered by one to agree with the shorter file. Left as it
             // was, the count would be a second fault, and the message might be about that and not
             // about the closing record.
             PutLE32(b, StatCountOffset, Count(b.substr(0, PitcherRecLen)) - 1);
         });
     },
     PairRun, {"RUN.STP: its last record", "is not the closing record"}},
    {"negative at-bats",
     [](const CaseFolder& f) { f.EditBytes("RUN.STB", [](std::string& b) { PutLE32(b, BatterRecLen + bat::AB, -7); }); },
     PairRun, {"RUN.STB: record 2", "holds -7 at offset 38, outside 0..1000000"}},
    {"wins beyond any season",
     [](const CaseFolder& f) {
         // Adding PitcherRecLen steps over the header, so the number lands in record 2. It is the
         // largest a signed 32-bit field can hold.
         f.EditBytes("RUN.STP", [](std::string& b) { PutLE32(b, PitcherRecLen + pit::W, 2147483647); });
     },
     PairRun, {"RUN.STP: record 2", "holds 2147483647 at offset 94"}},
    {"fielder file cut in a record",
     [](const CaseFolder& f) { f.EditBytes("RUN.STF", [](std::string& b) { b.resize(b.size() - 10); }); },
     PairRun, {"RUN.STF: it ends in a partial record"}},
    {"batter file cut in a record",
     [](const CaseFolder& f) { f.EditBytes("RUN.STB", [](std::string& b) { b.resize(b.size() - 1); }); },
     PairRun, {"RUN.STB: it ends in a partial record", "older version"}},
    {"header count beyond the records",
     [](const CaseFolder& f) { f.EditBytes("RUN.STF", [](std::string& b) { PutLE32(b, StatCountOffset, 900); }); },
     PairRun, {"RUN.STF: its header counts 900 records"}},
    {"negative runs in a game result",
     [](const CaseFolder& f) { f.EditBytes("RUN.STS", [](std::string& b) { PutLE32(b, 14, -3); }); },
     PairRun, {"RUN.STS: game 1 holds -3 at offset 14"}},
    // Restart files.
    {"standings cut in a record", [](const CaseFolder& f) { f.Write("NEW.STD", std::string(26 * 2 + 5, ' ')); },
     FreshScheduleRun, {"NEW.STD: it ends in a partial record (57 bytes, records of 26)"}},
    {"rotations cut in a record", [](const CaseFolder& f) { f.Write("NEW.ROT", std::string(29 + 28, ' ')); },
     FreshScheduleRun, {"NEW.ROT: it ends in a partial record"}},
    {"restart point of 29 bytes", [](const CaseFolder& f) { f.Write("NEW.RES", std::string(29, ' ')); },
     FreshScheduleRun, {"NEW.RES: it holds 29 bytes"}},
    // Team files.
    {"team file's header lost", [](const CaseFolder& f) { f.DropLine("2041NTID.DAT", 3); }, PairRun,
     {"2041NTID.DAT", "Line 4: a player line comes before the header line"}},
    {"team file's staff-closing line lost", [](const CaseFolder& f) { f.DropLine("2041NTID.DAT", 28); }, PairRun,
     {"2041NTID.DAT", "Line 29: a player of position 2 in the pitching staff"}},
    {"team file cut in the middle of the staff",
     [](const CaseFolder& f) {
         auto l = f.Lines("2041NTID.DAT");
         l.resize(20);
         f.WriteLines("2041NTID.DAT", l);
     },
     PairRun, {"2041NTID.DAT", "Line 20: the file ends inside the pitching staff"}},
    {"team file cut within a line",
     [](const CaseFolder& f) {
         auto l = f.Lines("2041NTID.DAT");
         l.resize(7);
         l.back().resize(45);
         f.WriteLines("2041NTID.DAT", l);
     },
     PairRun, {"2041NTID.DAT", "Line 7: the player line is cut short (45 characters"}},
    {"negative hits", [](const CaseFolder& f) { f.EditLine("2041NTID.DAT", 6, [](std::string& l) { l.replace(31, 3, " -9"); }); },
     PairRun, {"2041NTID.DAT", "Line 6: negative hits (-9) in columns 32-34"}},
    {"negative innings", [](const CaseFolder& f) { f.EditLine("2041NTID.DAT", 16, [](std::string& l) { l.replace(27, 3, "-20"); }); },
     PairRun, {"2041NTID.DAT", "Line 16: negative innings pitched (-20)"}},
    {"more hits than at-bats",
     [](const CaseFolder& f) { f.EditLine("2041NTID.DAT", 5, [](std::string& l) { l.replace(27, 3, " 99"); }); }, PairRun,
     {"2041NTID.DAT", "Line 5: hits (141) exceed at-bats (99)"}},
    {"team file of a schedule's game damaged",
     [](const CaseFolder& f) { f.EditLine("2041NPIN.DAT", 6, [](std::string& l) { l.replace(31, 3, " -1"); }); },
     ScheduleRun, {"2041NPIN.DAT", "Line 6: negative hits (-1)"}},
    {"team file of a series line damaged", [](const CaseFolder& f) { f.DropLine("2041NGLA.DAT", 3); }, SeriesRun,
     {"2041NGLA.DAT", "the header is missing"}},
    // Schedule and series files.
    {"schedule slot naming one team",
     [](const CaseFolder& f) { f.EditBytes("SHORT.SCH", [](std::string& b) { b.replace(430 * 2 + 10 + 28 + 8, 8, 8, ' '); }); },
     ScheduleRun, {"SHORT.SCH", "record 3: slot 2 names only one team (2041AHAR)"}},
    {"schedule date damaged",
     [](const CaseFolder& f) { f.EditBytes("SHORT.SCH", [](std::string& b) { b.replace(430 + 2, 8, "4/1/41  "); }); },
     ScheduleRun, {"SHORT.SCH", "record 2: its date \"4/1/41\" is not MM/DD/YY"}},
    {"schedule team name of binary bytes",
     [](const CaseFolder& f) { f.EditBytes("SHORT.SCH", [](std::string& b) { b[430 + 10 + 3] = '\x01'; }); },
     ScheduleRun, {"SHORT.SCH", "record 2: slot 1 holds a team name that is not plain text"}},
    {"series line that is no options",
     [](const CaseFolder& f) { f.WriteLines("SHORT.SER", {"/V:2041ABOR /H:2041NTID", "2041ACOM 2041NGLA"}); }, SeriesRun,
     {"SHORT.SER", "line 2: it is not a line of options"}},
    {"series game count that is no number",
     [](const CaseFolder& f) { f.WriteLines("SHORT.SER", {"/V:2041ABOR /H:2041NTID /N:2X"}); }, SeriesRun,
     {"SHORT.SER", "line 1: its game count \"/N:2X\" is not a number"}},
    // Series lines and schedule slots that cannot be played as written: a
    // team outside the data folder or missing, a game count out of range, an
    // option naming another schedule, series, statistics set or folder.
    {"series line with a team outside the folder",
     [](const CaseFolder& f) { f.WriteLines("SHORT.SER", {"/V:2041ABOR /H:2041NTID", "", "/V:../data/2041ABOR /H:2041NTID"}); },
     SeriesRun, {"SHORT.SER", "line 3: the option /V:.. names a file outside its folder"}},
    {"series line with a missing team",
     [](const CaseFolder& f) { f.WriteLines("SHORT.SER", {"/V:2041ABOR /H:2041NTID", "/V:2041ABOR /H:NOSUCH"}); }, SeriesRun,
     {"SHORT.SER", "line 2: the team file NOSUCH.DAT is not in the data folder"}},
    {"series game count that overflows",
     [](const CaseFolder& f) { f.WriteLines("SHORT.SER", {"/V:2041ABOR /H:2041NTID", "/V:2041ABOR /H:2041NTID /N:99999999999"}); },
     SeriesRun, {"SHORT.SER", "line 2: the option /N:99999999999 is not a number of games from 1 to 999999"}},
    {"series pairing of no games",
     [](const CaseFolder& f) { f.WriteLines("SHORT.SER", {"/V:2041ABOR /H:2041NTID /N:0"}); }, SeriesRun,
     {"SHORT.SER", "line 1: the option /N:0 is not a number of games"}},
    {"series line naming another statistics set",
     [](const CaseFolder& f) { f.WriteLines("SHORT.SER", {"/V:2041ABOR /H:2041NTID", "/V:2041ABOR /H:2041NTID /ST:OTHER"}); },
     SeriesRun, {"SHORT.SER", "line 2: the option /ST:OTHER may not be given in a series line"}},
    {"series line writing into another folder",
     [](const CaseFolder& f) { f.WriteLines("SHORT.SER", {"/V:2041ABOR /H:2041NTID /PW:../outside/"}); }, SeriesRun,
     {"SHORT.SER", "line 1: the option /PW:.. may not be given in a series line"}},
    {"series first line without a home team",
     [](const CaseFolder& f) { f.WriteLines("SHORT.SER", {"/V:2041ABOR", "/V:2041ABOR /H:2041NTID"}); }, SeriesRun,
     {"SHORT.SER", "line 1: it names no home team (/H:)"}},
    {"schedule slot naming another statistics set",
     [](const CaseFolder& f) { f.EditBytes("SHORT.SCH", [](std::string& b) { b.replace(430 * 2 + 10 + 28 + 16, 12, "/ST:OTHER   "); }); },
     ScheduleRun, {"SHORT.SCH", "the games of 04/02/41, slot 2: the option /ST:OTHER may not be given in a schedule slot"}},
    {"schedule slot naming a series",
     [](const CaseFolder& f) { f.EditBytes("SHORT.SCH", [](std::string& b) { b.replace(430 + 10 + 16, 12, "/SER:X      "); }); },
     ScheduleRun, {"SHORT.SCH", "slot 1: the option /SER:X may not be given in a schedule slot"}},
    {"schedule slot with a team outside the folder",
     [](const CaseFolder& f) { f.EditBytes("SHORT.SCH", [](std::string& b) { b.replace(430 + 10, 8, "../2041A"); }); },
     ScheduleRun, {"SHORT.SCH", "slot 1: the team ../2041A is not a file name inside the data folder"}},
    {"schedule slot with a missing team",
     [](const CaseFolder& f) { f.EditBytes("SHORT.SCH", [](std::string& b) { b.replace(430 * 2 + 10, 8, "NOSUCH  "); }); },
     ScheduleRun, {"SHORT.SCH", "the team file NOSUCH.DAT is not in the data folder"}},
};

// Both tests share one sound folder, which is costly to make because the program has to play two
// games for it. They must treat it as read-only and work on copies, or a later test would start
// from altered files.
class DamagedInputTest : public ::testing::Test {
protected:
    // The sound folder every case starts from, made once: the bundled data,
    // the short schedule and series, and the set RUN after two games.
    static void SetUpTestSuite() {
        sound_ = fs::temp_directory_path() / ("krv_damaged_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process number may have left; fs::copy without
        // an overwrite option fails on files that already exist.
        fs::remove_all(sound_);
        fs::copy(fs::path(KRV_SOURCE_DIR) / "data", sound_, fs::copy_options::recursive);
        CaseFolder f(sound_);
        f.Write("SHORT.SCH", krv::testing::ShortScheduleBytes());
        f.WriteLines("SHORT.SER", {"/V:2041ABOR /H:2041NTID", "/V:2041ACOM /H:2041NGLA /N:2"});
        // Has to come last: the run needs the bundled team files in place, and it is what creates
        // the RUN files that the cases damage.
        ASSERT_EQ(Run(sound_, {"/V:2041ABOR", "/H:2041NTID", "/N:2", "/ST:RUN", "/X:Y"}), 0);
    }
    static void TearDownTestSuite() { fs::remove_all(sound_); }

    // Runs the program headless in dir; its exit status.
    static int Run(const fs::path& dir, const std::vector<std::string>& args, const std::string& errors = "/dev/null") {
        // The program's path goes first and the options follow it, as in any argument list.
        std::vector<std::string> argv = {KRV_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        // Every run gets the same seed and an empty standard input, so runs differ just in the
        // folder and the options. Unless a file for the errors is named, standard error is thrown
        // away.
        return krv::testing::RunWithInput(dir.string(), argv, {"KRV_HEADLESS=1", "KRV_SEED=2041"}, "/dev/null", errors);
    }

    static fs::path sound_;
};

// A static member that is not inline needs this one definition outside the class. It stays empty
// until SetUpTestSuite assigns the path.
fs::path DamagedInputTest::sound_;

TEST_F(DamagedInputTest, TheSoundFolderPlays) {
    // Each damaged case would play without its damage: the runs start here.
    const fs::path dir = sound_.string() + "_sound";
    // The copy that follows has no recursive option, so it takes the files lying directly in the
    // sound folder and no subfolders.
    fs::remove_all(dir);
    fs::copy(sound_, dir);
    // Were one of these to fail, the damaged cases started the same way would prove little, as
    // their non-zero status could have another cause. The three runs follow each other in one copy
    // of the folder.
    EXPECT_EQ(Run(dir, PairRun), 0);
    EXPECT_EQ(Run(dir, FreshScheduleRun), 0);
    EXPECT_EQ(Run(dir, SeriesRun), 0);
    fs::remove_all(dir);
}

TEST_F(DamagedInputTest, EachDamageIsToldAndNothingIsPlayedOrWritten) {
    for (const DamagedInput& c : DamagedInputCases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = sound_.string() + "_case";
        // Every case uses the same folder name, so the folder is emptied first and nothing of the
        // previous case can leak in.
        fs::remove_all(dir);
        fs::copy(sound_, dir);
        const CaseFolder f(dir);
        c.damage(f);
        // Taken after the damage and before the run. Taken earlier, it would report the damage
        // itself as a change made by the program.
        const auto before = f.Snapshot();
        // Placed beside the case folder and not in it; inside, it would show up in the second
        // snapshot as a file that was added.
        const std::string errors = sound_.string() + "_errors.txt";
        // A status of 0 fails here, and so would a negative result.
        EXPECT_GT(Run(dir, c.args, errors), 0);
        std::ifstream in(errors);
        const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // On a failure the missing part is printed together with all of standard error, which
        // shows what the program said in its place.
        for (const std::string& part : c.message) EXPECT_NE(err.find(part), std::string::npos) << part << "\n" << err;
        EXPECT_NE(err.find("Nothing was played"), std::string::npos) << err;
        const auto after = f.Snapshot();
        EXPECT_EQ(before.size(), after.size());
        // This loop finds files that were changed or removed. The lookup is tested first, because
        // the end iterator may not be dereferenced.
        for (const auto& [name, bytes] : before) {
            const auto it = after.find(name);
            EXPECT_TRUE(it != after.end() && it->second == bytes) << name << " was changed";
        }
        // The reverse direction finds files that the run added, which the loop above cannot see.
        for (const auto& [name, bytes] : after) EXPECT_TRUE(before.count(name)) << name << " was written";
        fs::remove_all(dir);
        fs::remove(errors);
    }
}

} // namespace
} // namespace krv::shell
