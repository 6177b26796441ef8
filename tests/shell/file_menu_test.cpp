// The modes' file menus: new-file names, the series editor started on a new
// name, deleting a statistics set, the help panels and the documentation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "console/keys.h"
#include "shell/file_menu.h"
#include "support/console_fixture.h"
#include "support/peek_input.h"
#include "support/temp_folder.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

// Gives bare names, subfolders included. A set makes the comparisons independent of the order in
// which the directory is read.
std::set<std::string> FilesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

TEST(NewFileName, CutsAtTheFirstDotAndAddsTheKindsExtension) {
    struct Case {
        const char* typed;
        const char* ext;
        const char* name;
    };
    // Blanks around the name go and letters become capitals. "1941.A.B" is cut to "1941" before
    // ".SCH" is added, so the typed extension never survives. A name with nothing before the dot,
    // or with a slash in it, gives an empty result instead of a path.
    for (const Case& c : {Case{"SEASON.TXT", ".SER", "SEASON.SER"}, Case{"season          ", ".SER", "SEASON.SER"},
                          Case{"1941.A.B", ".SCH", "1941.SCH"}, Case{"  TEAM  ", ".DAT", "TEAM.DAT"},
                          Case{"                    ", ".SER", ""}, Case{".SER", ".SER", ""},
                          Case{"../UP", ".SER", ""}, Case{"SUB/NAME", ".DAT", ""}, Case{"/ETC/X", ".SCH", ""}})
        EXPECT_EQ(NewFileName(c.typed, c.ext), c.name) << c.typed;
}

struct FileMenuFixture : ::testing::Test {
    testing::ConsoleFixture f;
    Session& s = *f.s;
    testing::TempFolder dir;
    // The functions under test get the folder as text with its slash at the end.
    std::string Folder() const { return dir.Path().string() + "/"; }
};

TEST_F(FileMenuFixture, ANewSeriesTypedWithAnotherExtensionOpensAsSer) {
    testing::FakePath path(dir / "bin");
    path.AddRecorder("myedit", dir / "args.txt");
    // The command carries an option of its own. The recorder writes one argument to a line, so the
    // check below shows that "--wait" and the file name arrive as two separate arguments, the file
    // last.
    s.prefs.EditorCmd = "myedit --wait ";
    int key = 'n';
    f.in.PushKeys("SEASON.TXT\n");
    // key goes in as the letter pressed and comes back as KeyListAgain. The chosen name is empty
    // because N asks for one, which the queued keys supply.
    SeriesFileAction(s, Folder(), "", key, true);
    EXPECT_EQ(key, KeyListAgain);
    EXPECT_EQ(dir.Read("args.txt"), "--wait\n" + (dir / "SEASON.SER") + "\n");
    EXPECT_FALSE(dir.Exists("SEASON.TXT"));
}

TEST_F(FileMenuFixture, EditAndAuxStartTheirProgramsOnTheChosenFile) {
    testing::FakePath path(dir / "bin");
    path.AddRecorder("ed1", dir / "ed.txt");
    path.AddRecorder("aux1", dir / "aux.txt");
    s.prefs.EditorCmd = "ed1 ";
    s.prefs.AuxCmd = "aux1 ";
    dir.Write("2041ABOR.DAT", "x");
    // One letter is small and the other a capital, so both cases are covered. Each program records
    // to its own file, which would show a mix-up between the two commands.
    for (int letter : {'e', 'A'}) {
        int key = letter;
        SeriesFileAction(s, Folder(), "2041ABOR.DAT", key, false);
        EXPECT_EQ(key, KeyListAgain);
    }
    EXPECT_EQ(dir.Read("ed.txt"), (dir / "2041ABOR.DAT") + "\n");
    EXPECT_EQ(dir.Read("aux.txt"), (dir / "2041ABOR.DAT") + "\n");
}

TEST_F(FileMenuFixture, AMissingEditorIsToldNotStarted) {
    testing::FakePath path(dir / "bin");
    s.prefs.EditorCmd = "no-such-editor ";
    dir.Write("A.SER", "x");
    // Queued ahead because the box waits for a key. Finding nothing pending at the end proves that
    // the box came up and took it.
    f.in.PushKey(console::KeyEsc); // the message box
    int key = 'E';
    SeriesFileAction(s, Folder(), "A.SER", key, true);
    EXPECT_EQ(key, KeyListAgain);
    EXPECT_EQ(f.in.Pending(), 0u);
}

TEST_F(FileMenuFixture, DeletingASetRemovesExactlyItsFiles) {
    // Near misses that must stay: a longer stem, a longer prefix, another stem, and the right stem
    // with an extension that is not part of a set.
    const std::set<std::string> others{"LEAGUE2.STS", "LEAGUE.TXT", "LEAGUE.PRN", "OTHER.STB", "LEAGUEX.RES",
                                       "XLEAGUE.STS"};
    // "League.std" is in mixed case on purpose: the files of a set are matched without regard to
    // case, even where the file system tells the two apart.
    const std::set<std::string> set{"LEAGUE.STS", "LEAGUE.STB", "LEAGUE.STF", "LEAGUE.STP",
                                    "LEAGUE.STH", "LEAGUE.RES", "LEAGUE.ROT", "League.std"};
    struct Case {
        const char* answer;
        bool deleted;
    };
    // A bare Enter counts as no. All files are written anew in each round, because a round
    // answered with yes has removed the set.
    for (const Case& c : {Case{"y", true}, Case{"Y", true}, Case{"n", false}, Case{"\n", false}}) {
        for (const auto& n : others) dir.Write(n, "keep");
        for (const auto& n : set) dir.Write(n, "set");
        int key = console::KeyDel;
        f.in.PushKeys(c.answer);
        DeleteStatFiles(s, Folder(), "LEAGUE.STS", key);
        // Unlike the actions that start a program, deleting leaves the key as it was, whatever the
        // answer.
        EXPECT_EQ(key, console::KeyDel);
        std::set<std::string> expect = others;
        if (!c.deleted) expect.insert(set.begin(), set.end());
        EXPECT_EQ(FilesIn(dir.Path()), expect) << c.answer;
        EXPECT_NE(f.con.RowText(7).find(" Are you sure? "), std::string::npos);
        EXPECT_EQ(f.in.Pending(), 0u);
    }
}

TEST_F(FileMenuFixture, OnlyDelDeletesAndAStemOutsideTheFolderIsRefused) {
    dir.Write("LEAGUE.STS", "set");
    fs::create_directories(dir.Path() / "sub");
    dir.Write("sub/UP.STS", "other");
    // The first pair has a good name but the letter D instead of the Del key. The second has the
    // right key but a name that climbs out of its folder; dropping the "../" and using the rest
    // would delete sub/UP.STS, which has to stay.
    for (const auto& [chosen, code] : {std::pair<std::string, int>{"LEAGUE.STS", 'D'}, {"../UP.STS", console::KeyDel}}) {
        int key = code;
        DeleteStatFiles(s, Folder() + (code == 'D' ? "" : "sub/"), chosen, key);
    }
    EXPECT_TRUE(dir.Exists("LEAGUE.STS"));
    EXPECT_TRUE(dir.Exists("sub/UP.STS"));
    EXPECT_EQ(f.in.Pending(), 0u);
}

TEST_F(FileMenuFixture, KillFileDeletesOneOutputFileOnly) {
    s.prefs.WritePath = Folder();
    dir.Write("BOX.TXT", "x");
    dir.Write("BOX.PRN", "x");
    KillFile(s, "BOX.TXT");
    // A file that does not exist is passed over quietly.
    KillFile(s, "GONE.TXT");
    // Cutting this down to its bare name would delete BOX.PRN in the output folder, so the check
    // below also proves that the path is refused as a whole.
    KillFile(s, "../BOX.PRN");
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"BOX.PRN"}));
}

TEST_F(FileMenuFixture, TheStatisticsMenuShowsItsHelpAndTitle) {
    dir.Write("B.STS", "");
    dir.Write("A.STS", "");
    dir.Write("A.STB", "");
    f.in.PushKey(console::KeyEsc);
    int key = 0;
    EXPECT_EQ(FileMenu(s, Folder(), "*.STS", 50, FileKind::Stats, key), "");
    EXPECT_NE(f.con.RowText(2).find("Statistics Files"), std::string::npos);
    EXPECT_NE(f.con.RowText(10).find("DEL:Delete  ESC:Menu"), std::string::npos);
    // RowText takes the first and last column, both included: 3 to 7 are the five letters of
    // "A.STS". B.STS was written first, so the order on screen comes from sorting.
    EXPECT_EQ(f.con.RowText(3, 3, 7), "A.STS");
    EXPECT_EQ(f.con.RowText(4, 3, 7), "B.STS");
    EXPECT_EQ(f.con.RowText(15, 10, 70), "   These are the statistics files that have been specified by");
    EXPECT_EQ(f.con.RowText(21, 10, 30), "discard the file.    ");
}

TEST_F(FileMenuFixture, TooManyFilesAreCutToTheLimitWithAMessage) {
    for (const char* n : {"C.SER", "A.SER", "B.SER", "D.TXT"}) dir.Write(n, "");
    f.in.PushKey(console::KeyEsc);
    // Four files match and the limit is 3, so D.TXT is dropped and the message uses up the Esc.
    // The second call has room for all four and needs no key; its patterns are the other way
    // round, yet the names still come back sorted.
    EXPECT_EQ(MenuFiles(s, Folder(), "*.SER|*.TXT", 3), (std::vector<std::string>{"A.SER", "B.SER", "C.SER"}));
    EXPECT_EQ(MenuFiles(s, Folder(), "*.TXT|*.SER", 9),
              (std::vector<std::string>{"A.SER", "B.SER", "C.SER", "D.TXT"}));
    EXPECT_EQ(f.in.Pending(), 0u);
}

TEST(ShowDoc, WithoutADocumentProgramTheGuideOpensInTheViewer) {
    testing::TempFolder dir;
    testing::FakePath path(dir / "bin");
    // A desktop opener that is installed but has no display to open on.
    path.AddRecorder("xdg-open", dir / "opened.txt");
    const char* display = std::getenv("DISPLAY");
    // Copied at once, since the pointer from getenv need not stay valid after the environment is
    // changed.
    const std::string keptDisplay = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // A program that cannot be found, no program at all, and an opener without a display must all
    // end in the built-in viewer.
    for (const char* program : {"no-such-writer ", "", "xdg-open "}) {
        testing::PeekFixture f;
        Session& s = *f.s;
        // The bundled guide, as the home folder holds it.
        s.prefs.HomeFolder = std::string(KRV_SOURCE_DIR) + "/data";
        s.prefs.WordPadCmd = program;
        std::string shown;
        // The screen is caught while the viewer waits for a key, when the guide is sure to be on
        // it.
        f.in.onWait = [&] { shown = f.Screen(); };
        f.in.keys.PushKey(console::KeyEsc);
        ShowDoc(s);
        EXPECT_EQ(shown.substr(0, 14), "KRV USER GUIDE") << program;
        EXPECT_NE(shown.find("KRV is a baseball simulation for the text console."), std::string::npos);
        EXPECT_EQ(f.in.keys.Pending(), 0u);
    }
    EXPECT_FALSE(dir.Exists("opened.txt"));
    if (display) setenv("DISPLAY", keptDisplay.c_str(), 1);
}

TEST(ShowDoc, WithADocumentProgramTheGuideIsHandedToIt) {
    testing::TempFolder dir;
    testing::FakePath path(dir / "bin");
    path.AddRecorder("writer", dir / "opened.txt");
    testing::ConsoleFixture f;
    Session& s = *f.s;
    s.prefs.HomeFolder = dir.Path().string();
    s.prefs.WordPadCmd = "writer ";
    dir.Write("BASEBALL.RTF", "{\\rtf1 guide}");
    ShowDoc(s);
    // ReadWhenThere is used here, not Read as for the editors, so the test does not rely on the
    // program having finished when ShowDoc returns.
    EXPECT_EQ(dir.ReadWhenThere("opened.txt"), (dir / "BASEBALL.RTF") + "\n");
}

// A clock that lets the test look at the screen while a pop-up stands.
struct PeekClock final : platform::Clock {
    std::function<void()> onSleep;
    long slept = 0;
    platform::DateTime Now() const override { return {2026, 4, 1, 13, 5, 0}; }
    long SecondsSinceMidnight() const override { return 0; }
    // No real time passes: the hook sees the screen as it stands at the start of the pause, then
    // the length is added up for the test to check.
    void SleepMs(int ms) override {
        if (onSleep) onSleep();
        slept += ms;
    }
};

TEST(ShowDoc, WithNeitherDocumentThePopUpSaysSo) {
    testing::TempFolder dir;
    platform::MemoryConsole con(25, 80);
    platform::ScriptedInput in;
    PeekClock clock;
    // The session is built by hand because it needs this clock. The console, input and clock are
    // declared before it and so outlive it.
    Session s(con, in, clock);
    s.prefs.HomeFolder = dir.Path().string();
    // The text form is there, but it does not stand in for the RTF or DOC file.
    dir.Write("BASEBALL.TXT", "text form alone");
    std::string shown;
    clock.onSleep = [&] {
        // Only the first text seen is kept, so later pauses cannot overwrite it.
        if (shown.empty()) shown = con.RowText(18);
    };
    ShowDoc(s);
    EXPECT_EQ(shown.substr(11, 61), " BASEBALL.RTF or BASEBALL.DOC not found in current directory ");
    EXPECT_EQ(clock.slept, 4000);
}

} // namespace
} // namespace krv::shell
