/*
 * Checks how a finished game is written to a text file, how a printer name is sent to a spooler or
 * document program instead, and how outside programs are started. The fixture fills one session
 * with a known game, and its Header builds the lines that PrintGameLog must write for it, so files
 * are compared byte for byte. Programs are replaced by recorders in a temporary folder that note
 * their arguments. Where a message box is expected, a key is pushed before the call to end the
 * wait, and onWait copies the screen at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/printing.h"
#include "platform/files.h"
#include "support/peek_input.h"
#include "support/temp_folder.h"

namespace krv::console {
namespace {

using krv::testing::FakePath;
using krv::testing::PeekFixture;
using krv::testing::TempFolder;

// The last line gets its CR LF too, so two logs written one after the other equal Crlf(one) +
// Crlf(one).
std::string Crlf(const std::vector<std::string>& lines) {
    std::string t;
    for (const auto& l : lines) t += l + "\r\n";
    return t;
}

// True when the screen shows the whole text, perhaps over several rows of a
// message box (pieces of 60 characters from column 11).
bool ShowsWhole(const std::string& screen, const std::string& text) {
    // A path of 130 characters is looked up as characters 0-59, 60-119 and 120-129. Each piece is
    // searched for on the whole screen, so the rows need not be adjacent, and an empty text counts
    // as shown.
    for (std::size_t at = 0; at < text.size(); at += 60)
        if (screen.find(text.substr(at, 60)) == std::string::npos) return false;
    return true;
}

// A finished game: the visitors 2-5-1 with two runs in the third, the home
// team 1-7-0 with a run in the fifth, game 12 of the run.
class GameLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Session& s = *f.s;
        // The spool file ~LIST.TMP is created under WritePath, so this keeps it inside the
        // temporary folder, where the tests look for it.
        s.prefs.WritePath = dir.Path().string();
        s.g.tm.TeamName[1] = "26 Visitors";
        s.g.tm.TeamName[2] = "26 Homers";
        s.g.gs.Inning = 9;
        s.g.gs.it = 2;
        s.g.gs.WinningTeam = 1;
        // The team comes first and the inning second: (1, 3) = 2 becomes the "002" that opens the
        // visitors' line score.
        s.g.tm.RunsByInning(1, 3) = 2;
        s.g.tm.RunsByInning(2, 5) = 1;
        s.g.tm.Runs[1] = 2, s.g.tm.Hits[1] = 5, s.g.tm.Errors[1] = 1;
        s.g.tm.Runs[2] = 1, s.g.tm.Hits[2] = 7, s.g.tm.Errors[2] = 0;
        // The header numbers the game one past the games already played, so 11 prints as "# 12".
        s.shell.SchGamesPlayed = 11;
    }
    // The header and line scores of this game, with the second line's end.
    static std::vector<std::string> Header(const std::string& dateEnd) {
        // The date and time are literals, so the session's clock has to stand at this moment. The
        // 27 blanks put R, H and E over the totals, which begin in column 28 after the name and
        // nine innings.
        return {" ",
                "04-01-2026 13:05:00  # 12 -------------------------" + dateEnd,
                " ",
                std::string(27, ' ') + "R  H  E",
                "26 Visitors  002 000 000   2  5  1",
                "26 Homers    000 010 000   1  7  0",
                " "};
    }
    Session& S() { return *f.s; }

    // dir must stay declared before path, because members are initialised in this order and path
    // is built from dir.
    TempFolder dir;
    FakePath path{dir / "bin"};
    PeekFixture f;
    // The leading "~" and the trailing blanks are there to be dropped: the first line must reach
    // the file as "Pitchers".
    const std::vector<std::string> lines{"~Pitchers      ", "Smith 7 IP  2 R   ", "Jones 2 IP"};
};

TEST_F(GameLogTest, FileHoldsHeaderLineScoresAndLinesByteForByte) {
    struct Case {
        std::string schDate;
        int count;
        std::vector<std::string> body;
    };
    // The count, not the size of the vector, decides how much is written: with 2, the line for
    // Jones stays out.
    const std::vector<Case> cases = {
        {"", 2, {"Pitchers", "Smith 7 IP  2 R"}},
        {"04/12/26", 3, {"Pitchers", "Smith 7 IP  2 R", "Jones 2 IP"}},
        {"", 0, {}}, // no lines still gives the header and both line scores
    };
    for (const Case& c : cases) {
        S().shell.SchDate = c.schDate;
        const std::string file = dir / "GAME.LOG";
        ASSERT_TRUE(PrintGameLog(S(), lines, c.count, file, false));
        // Without a schedule date the header line ends in ten more dashes and a blank; with one it
        // ends in a blank and the date.
        std::vector<std::string> want = Header(c.schDate.empty() ? std::string(10, '-') + " " : " " + c.schDate);
        want.insert(want.end(), c.body.begin(), c.body.end());
        EXPECT_EQ(dir.Read("GAME.LOG"), Crlf(want)) << c.schDate << " " << c.count;
    }
}

TEST_F(GameLogTest, AppendAddsToAnOrdinaryFileAndAnEmptyNameWritesNothing) {
    const std::string file = dir / "CARDS.TXT";
    ASSERT_TRUE(PrintGameLog(S(), lines, 1, file, true));
    ASSERT_TRUE(PrintGameLog(S(), lines, 1, file, true));
    std::vector<std::string> one = Header(std::string(10, '-') + " ");
    one.push_back("Pitchers");
    EXPECT_EQ(dir.Read("CARDS.TXT"), Crlf(one) + Crlf(one));
    ASSERT_TRUE(PrintGameLog(S(), lines, 1, file, false));
    EXPECT_EQ(dir.Read("CARDS.TXT"), Crlf(one));

    // A blank name means that no output is wanted, which counts as success. The folder count below
    // would reveal a file created under a blank name.
    for (const std::string empty : {"", " ", "   "}) EXPECT_TRUE(PrintGameLog(S(), lines, 1, empty, false));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2); // bin and CARDS.TXT
}

TEST(PrinterTargetTest, OnlyLptAloneOrWithDigitsIsAPrinter) {
    // Case and trailing blanks do not matter, but a blank inside the name, an extension or a
    // folder in front makes it an ordinary file name.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"LPT", true},           {"LPT1", true},          {"lpt2", true},      {"LPT1    ", true},
        {"LPT12", true},         {"LPTNOTES.TXT", false}, {"LPT1.TXT", false}, {"LPT 1", false},
        {"LP", false},           {"", false},             {"XLPT1", false},    {"OUT\\LPT1", false},
    };
    for (const auto& [name, printer] : cases) EXPECT_EQ(IsPrinterTarget(name), printer) << "'" << name << "'";
}

// Where "LPT1" goes with and without a spooler and a document program.
TEST_F(GameLogTest, PrinterTargetGoesToSpoolerElseDocumentProgramElseTellsWhere) {
    struct Case {
        bool spooler, documentProgram;
        std::string expect; // "lp", "pad" or "told"
    };
    for (const Case& c : {Case{true, true, "lp"}, Case{false, true, "pad"}, Case{false, false, "told"}}) {
        // A new folder for each case keeps the spool file and recorded arguments of one case from
        // being taken for those of the next.
        TempFolder out;
        S().prefs.WritePath = out.Path().string();
        FakePath bin(out / "bin");
        // The first case offers both programs and expects "lp", which shows that the spooler is
        // preferred.
        if (c.spooler) bin.AddRecorder("lp", out / "lp.args");
        // The document program takes a moment, so a result proves the wait.
        S().prefs.WordPadCmd = c.documentProgram ? bin.AddRecorder("pad", out / "pad.args", "0.2") + " --print " : "";
        std::string screen;
        f.in.onWait = [&] { screen = f.Screen(); };
        // Only the "told" case uses this key up. The other two must leave it pending, and they
        // take it out at the end of the loop so that the next case starts with an empty queue.
        f.in.keys.PushKey(13);
        f.clock.sleptMs = 0;

        ASSERT_TRUE(PrintGameLog(S(), lines, 3, "LPT1", true));
        const std::string spool = out / "~LIST.TMP";
        std::vector<std::string> want = Header(std::string(10, '-') + " ");
        want.insert(want.end(), {"Pitchers", "Smith 7 IP  2 R", "Jones 2 IP"});
        EXPECT_EQ(out.Read("~LIST.TMP"), Crlf(want)) << c.expect; // written anew, not appended
        EXPECT_FALSE(out.Exists("LPT1"));
        // A bare name is relative to the current folder, so that folder is checked as well as the
        // output folder.
        EXPECT_FALSE(std::filesystem::exists("LPT1"));
        EXPECT_EQ(out.Read("lp.args"), c.expect == "lp" ? std::optional<std::string>("--\n" + spool + "\n") : std::nullopt);
        // The setting may carry arguments of its own: "--print" arrives first and the spool file
        // is added as the last word.
        EXPECT_EQ(out.Read("pad.args"), c.expect == "pad" ? std::optional<std::string>("--print\n" + spool + "\n")
                                                          : std::nullopt);
        EXPECT_EQ(f.clock.sleptMs, c.expect == "pad" ? 1000 : 0); // the "Printing..." pop-up
        if (c.expect == "told") {
            EXPECT_NE(screen.find("The text was written to:"), std::string::npos) << screen;
            EXPECT_TRUE(ShowsWhole(screen, spool)) << screen;
            EXPECT_EQ(f.in.keys.Pending(), 0u);
        } else {
            EXPECT_EQ(f.in.keys.Pending(), 1u) << "nothing waited for a key";
            f.in.keys.Wait();
        }
    }
}

TEST_F(GameLogTest, NameThatOnlyStartsWithLptIsAnOrdinaryFile) {
    // With a spooler present, a name wrongly taken for a printer would leave lp.args behind.
    path.AddRecorder("lp", dir / "lp.args");
    ASSERT_TRUE(PrintGameLog(S(), lines, 1, dir / "LPTNOTES.TXT", false));
    EXPECT_TRUE(dir.Exists("LPTNOTES.TXT"));
    EXPECT_FALSE(dir.Exists("~LIST.TMP"));
    EXPECT_FALSE(dir.Exists("lp.args"));
}

TEST_F(GameLogTest, UnwritableFileIsReportedByName) {
    std::string screen;
    f.in.onWait = [&] { screen = f.Screen(); };
    f.in.keys.PushKey(13);
    // The parent folders do not exist, so the file cannot be opened for writing.
    const std::string file = dir / "NO/SUCH/FOLDER.TXT";
    EXPECT_FALSE(PrintGameLog(S(), lines, 1, file, false));
    EXPECT_NE(screen.find("could not be written"), std::string::npos) << screen;
    EXPECT_TRUE(ShowsWhole(screen, file)) << screen;
}

TEST(DocumentTest, OpensInTheDocumentProgramWithoutWaitingElseTellsWhere) {
    TempFolder dir;
    FakePath bin(dir / "bin");
    PeekFixture f;
    std::string screen;
    f.in.onWait = [&] { screen = f.Screen(); };
    const std::string doc = dir / "BASEBALL.RTF";

    f.in.keys.PushKey(13);
    // No recorder has been added yet, so no program can be started; the message must then name the
    // document in full.
    EXPECT_FALSE(OpenDocument(*f.s, doc, false));
    EXPECT_TRUE(ShowsWhole(screen, doc)) << screen;

    // The default document program is xdg-open when the setting is empty.
    bin.AddRecorder("xdg-open", dir / "open.args");
    EXPECT_TRUE(OpenDocument(*f.s, doc, false));
    // OpenDocument returns before the program is done, so the test has to wait for the recorded
    // arguments to appear.
    EXPECT_EQ(dir.ReadWhenThere("open.args"), doc + "\n");
    EXPECT_EQ(f.in.keys.Pending(), 0u);
}

TEST(ShellRunTest, StartsFromWordsWithoutAShellAndWithoutWaiting) {
    TempFolder dir;
    FakePath bin(dir / "bin");
    bin.AddRecorder("recorder", dir / "run.args", "0.3");
    // Shell syntax reaches the program as plain words.
    EXPECT_TRUE(ShellRun("recorder a;b $(touch " + dir / "pwned" + ") \"two words\" "));
    EXPECT_FALSE(dir.Exists("run.args")) << "ShellRun waited";
    // Words are split at blanks, and double quotes hold "two words" together. The semicolon and
    // "$(touch" stay plain text, and the blank at the end adds no empty argument.
    EXPECT_EQ(dir.ReadWhenThere("run.args"), "a;b\n$(touch\n" + dir / "pwned" + ")\ntwo words\n");
    EXPECT_FALSE(dir.Exists("pwned"));

    // A program that cannot be found is reported by the call itself, although a started one is not
    // waited for.
    EXPECT_FALSE(ShellRun("no-such-program " + dir / "x"));
    EXPECT_FALSE(ShellRun("   "));
}

} // namespace
} // namespace krv::console
