// The text-file viewer on generated files: scripted keys and clicks on the
// memory console, checked cell by cell.
#include "console/viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/input.h"
#include "support/console_fixture.h"

namespace krv::console {
namespace {

namespace fs = std::filesystem;
using krv::testing::ConsoleFixture;

std::string Numbered(long i) {
    std::string n = std::to_string(i);
    return "Line " + std::string(n.size() < 6 ? 6 - n.size() : 0, '0') + n;
}

// Each test gets its own memory console and a scratch directory named after the process. That
// directory is made current, so a bare name such as "EMPTY.TXT" reaches the file just written
// there.
struct ViewerTest : ::testing::Test {
    ConsoleFixture f;
    fs::path dir, old;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("krv_viewer_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        old = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        // Leave the directory before deleting it: the working directory belongs to the process,
        // and the next SetUp asks for it again.
        fs::current_path(old);
        fs::remove_all(dir);
    }
    Session& s() { return *f.s; }
    std::string Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before its path is returned. Binary mode keeps "\r\n" and offsets exactly as given.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    std::string WriteLines(const std::string& name, long count) {
        std::string t;
        for (long i = 1; i <= count; ++i) t += Numbered(i) + "\r\n";
        return Write(name, t);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Row(int r) const { return f.con.RowText(r); }
    void Keys(const std::vector<int>& keys) {
        for (int k : keys) f.in.PushKey(k);
    }
};

// No key is queued, so the viewer has to report and return without waiting for input. The message
// is 46 characters long and fills columns 5 to 50; the cursor then goes to the start of the next
// row.
TEST_F(ViewerTest, AMissingFileIsReportedAtTheCursor) {
    f.con.SetCursor(3, 5);
    FileViewer(s(), "NOSUCH.TXT");
    EXPECT_EQ(f.con.RowText(3, 5, 50), "NOSUCH.TXT not found in the current directory.");
    EXPECT_EQ(f.con.CursorRow(), 4);
    EXPECT_EQ(f.con.CursorCol(), 1);
}

TEST_F(ViewerTest, AnEmptyFileShowsItsEndAndWillNotScroll) {
    Write("EMPTY.TXT", "");
    // Four movement keys give four beeps, as there is nowhere to go in an empty file. Esc closes
    // without one.
    Keys({KeyPgDn, KeyDown, KeyUp, KeyPgUp, KeyEsc});
    FileViewer(s(), "EMPTY.TXT");
    EXPECT_EQ(Row(1), "<End of File>" + std::string(67, ' '));
    EXPECT_EQ(f.Attrs(1, 1, 1)[0], s().ui.ColorWindow);
    EXPECT_EQ(Row(2), std::string(80, ' '));
    EXPECT_EQ(f.Attrs(24, 80, 80)[0], s().ui.ColorText);
    EXPECT_EQ(f.con.Beeps(), 4);
    // The status line with the arrows of the session's glyphs.
    const std::string status = Row(25);
    EXPECT_EQ(status.substr(0, 38), "[\xFE]:Close [\x1E \x1F]:PageUp/Dn  [\x11 \x10] [\x18 \x19]");
    EXPECT_EQ(status.substr(38, 52 - 38), " [T]op [B]ot [");
    // The literal is split because E is a hex digit: "\xC3EMPTY" would read as one longer escape.
    EXPECT_NE(status.find("[S]aveAs \xC3" "EMPTY.TXT"), std::string::npos);
    EXPECT_EQ(f.Attrs(25, 1, 1)[0], 7);
    EXPECT_FALSE(s().ui.MouseReleases); // given back on closing
}

// The viewer holds the file in pages of 815 lines. With 815 lines the end marker is the first
// position after page 1; with 816 that position is a real line and page 2 has to be loaded.
TEST_F(ViewerTest, ExactlyOnePageAndTheLineThatStartsTheNext) {
    const struct {
        long lines;
        std::string row24AfterB;
        std::string row24AfterDown;
    } cases[] = {
        {815, Numbered(815), "<End of File>"},
        {816, Numbered(816), "<End of File>"},
    };
    for (const auto& c : cases) {
        const std::string path = WriteLines("PAGE.TXT", c.lines);
        std::optional<ViewerState> v = OpenViewer(s(), path);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->linesRead, c.lines);
        EXPECT_FALSE(v->tooLong);
        FeedViewer(s(), *v, KeyFromCode('B'));
        EXPECT_EQ(v->top, c.lines - 23);
        EXPECT_EQ(f.con.RowText(24, 1, 11), c.row24AfterB);
        EXPECT_EQ(v->pageHeld, c.lines == 815 ? 1 : 2); // line 816 is read from the file
        FeedViewer(s(), *v, KeyFromCode(KeyDown));
        EXPECT_EQ(f.con.RowText(24, 1, 13), c.row24AfterDown);
        // One Down has been fed already, so 22 more reach the last line and the other eight must
        // leave the top where it is.
        for (int i = 0; i < 30; ++i) FeedViewer(s(), *v, KeyFromCode(KeyDown));
        EXPECT_EQ(v->top, c.lines) << "Down stops at the last line";
        FeedViewer(s(), *v, KeyFromCode('t'));
        EXPECT_EQ(Row(1).substr(0, 11), Numbered(1));
        EXPECT_EQ(v->pageHeld, 1);
        FeedViewer(s(), *v, KeyFromCode(KeyEsc));
        EXPECT_TRUE(v->closed);
    }
}

// The steps share one viewer, so each starts where the previous one ended and their order matters.
// A page is 24 lines. PgUp from 24 would give 0 and is held at 1 without a beep, because it still
// moved; Up from 1 cannot move and beeps. 'b' gives 60 - 23 = 37.
TEST_F(ViewerTest, PagesMoveByTheRowsShown) {
    std::optional<ViewerState> v = OpenViewer(s(), WriteLines("PAGES.TXT", 60));
    ASSERT_TRUE(v);
    const struct {
        int key;
        long top;
        int beeps;
    } steps[] = {
        {KeyPgUp, 1, 1}, {KeyPgDn, 25, 0}, {KeyPgDn, 49, 0}, {KeyPgDn, 49, 1}, // 49 + 24 > 60
        {KeyUp, 48, 0},  {KeyPgUp, 24, 0}, {KeyPgUp, 1, 0},  {KeyUp, 1, 1},
        {'b', 37, 0},    {KeyDown, 38, 0},
    };
    for (const auto& st : steps) {
        // The console counts beeps over the whole test, so each step compares the difference.
        const int before = f.con.Beeps();
        FeedViewer(s(), *v, KeyFromCode(st.key));
        EXPECT_EQ(v->top, st.top) << st.key;
        EXPECT_EQ(f.con.Beeps() - before, st.beeps) << st.key;
    }
    EXPECT_EQ(Row(1).substr(0, 11), Numbered(38));
}

TEST_F(ViewerTest, LongLinesScrollSidewaysToTheirLimit) {
    std::string wide;
    // The letter changes every ten columns, so a sideways step of ten shows as the next letter:
    // columns 1 to 10 hold A, and column 121 holds (121 - 1) / 10 = 12, which is M. After Z it
    // starts again at A.
    for (int i = 1; i <= 300; ++i) wide.push_back(static_cast<char>('A' + (i - 1) / 10 % 26));
    Write("WIDE.TXT", wide + "\n~" + wide + "\n\fnext page\nplain\n");
    std::optional<ViewerState> v = OpenViewer(s(), "WIDE.TXT");
    ASSERT_TRUE(v);
    EXPECT_EQ(Row(1), wide.substr(0, 80));
    EXPECT_EQ(Row(2), wide.substr(0, 80)); // the "~" dropped
    EXPECT_EQ(f.Attrs(2, 1, 1)[0], s().ui.ColorPick);
    EXPECT_EQ(f.Attrs(1, 1, 1)[0], s().ui.ColorText);
    // The marker takes the place of the whole line that begins with the form feed: "next page" is
    // not shown, and "plain" follows in row 4.
    EXPECT_EQ(Row(3), "<New Page>" + std::string(70, ' '));
    EXPECT_EQ(f.Attrs(3, 1, 1)[0], s().ui.ColorWindow);
    EXPECT_EQ(Row(4).substr(0, 6), "plain ");
    // Twelve steps of ten go from 1 to 121, and the remaining eight are refused. The window then
    // shows columns 121 to 200.
    for (int i = 0; i < 20; ++i) FeedViewer(s(), *v, KeyFromCode(KeyRight));
    EXPECT_EQ(v->offset, 121); // 131 would not be below 210 - 80
    EXPECT_EQ(Row(1), wide.substr(120, 80));
    EXPECT_EQ(Row(2), wide.substr(120, 80));
    EXPECT_EQ(Row(4), std::string(80, ' '));
    for (int i = 0; i < 20; ++i) FeedViewer(s(), *v, KeyFromCode(KeyLeft));
    EXPECT_EQ(v->offset, 1);
    FeedViewer(s(), *v, KeyFromCode(KeyEsc));
}

TEST_F(ViewerTest, MoreLinesThanThePagesHoldEndInTheLimitLine) {
    std::string t;
    t.reserve(815001 * 2);
    // The bound is inclusive, so this writes 815001 lines, one more than 1000 pages of 815 can
    // hold.
    for (long i = 0; i <= 815000; ++i) t += "x\n";
    Write("HUGE.TXT", t);
    std::optional<ViewerState> v = OpenViewer(s(), "HUGE.TXT");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->tooLong);
    EXPECT_EQ(v->linesRead, 815000);
    // Page 1000 starts after 999 full pages of two-byte lines, at byte 1628370.
    EXPECT_EQ(v->pageStart[1000], 2L * 815 * 999);
    FeedViewer(s(), *v, KeyFromCode('B'));
    FeedViewer(s(), *v, KeyFromCode(KeyDown));
    EXPECT_EQ(f.con.RowText(23, 1, 2), "x ");
    EXPECT_EQ(f.con.RowText(24, 1, 26), "<File Size Limit Exceeded>");
}

TEST_F(ViewerTest, ClicksOnTheStatusLineAndAutoRepeat) {
    const std::string path = WriteLines("CLICK.TXT", 100);
    std::optional<ViewerState> v = OpenViewer(s(), path);
    ASSERT_TRUE(v);
    const std::string status = Row(25);
    // find counts from 0 and screen columns from 1, hence the + 1. The status line is captured
    // once, so these columns hold only while its layout stays the same.
    const auto colOf = [&](char glyph) { return static_cast<int>(status.find(glyph)) + 1; };
    f.in.PushClick(25, colOf('\x1f')); // PgDn
    FeedViewer(s(), *v, WaitKey(s()));
    EXPECT_EQ(v->top, 25);
    EXPECT_FALSE(v->repeat);
    EXPECT_EQ(f.Attrs(25, colOf('\x1f'), colOf('\x1f'))[0], s().ui.ColorPick); // blinked
    f.in.PushClick(25, colOf('\x19')); // Down
    FeedViewer(s(), *v, WaitKey(s()));
    EXPECT_EQ(v->top, 26);
    // Both clicks are queued before either is read. Up goes from 26 to 25, and PgUp from 25 to 1.
    f.in.PushClick(25, colOf('\x18')); // Up
    f.in.PushClick(25, colOf('\x1e')); // PgUp
    FeedViewer(s(), *v, WaitKey(s()));
    FeedViewer(s(), *v, WaitKey(s()));
    EXPECT_EQ(v->top, 1);
    // find gives the 0-based place of the bracket, so + 1 is the bracket's column and + 2 that of
    // the T.
    f.in.PushClick(25, status.find("[T]") + 2); // a letter is its key
    FeedViewer(s(), *v, WaitKey(s()));
    EXPECT_EQ(v->top, 1);
    FeedViewer(s(), *v, KeyFromCode(KeyEsc));

    // A double click on PgDn repeats it until the end of the file, and the
    // block closes the viewer.
    f.in.PushClick(25, colOf('\x1f'), true);
    f.in.PushClick(25, 2);
    // The clock keeps a running total, to which the clicks above may already have added.
    const long sleptBefore = f.clock.sleptMs;
    FileViewer(s(), path);
    EXPECT_EQ(f.in.Pending(), 0u);
    EXPECT_EQ(f.con.RowText(1, 1, 11), Numbered(97));
    EXPECT_EQ(f.clock.sleptMs - sleptBefore, 2 * 100 + 380 + 180 + 180 + 180 + 2 * 100);
}

TEST_F(ViewerTest, ARepeatEndsOnTheNextEvent) {
    const std::string path = WriteLines("REPEAT.TXT", 400);
    std::optional<ViewerState> v = OpenViewer(s(), path);
    ASSERT_TRUE(v);
    const int col = static_cast<int>(Row(25).find('\x19')) + 1;
    platform::InputEvent release;
    release.kind = platform::InputEvent::Kind::MouseUp;
    release.button = 1;
    release.row = 25;
    release.col = col;
    f.in.PushClick(25, col, true);
    FeedViewer(s(), *v, WaitKey(s()));
    EXPECT_TRUE(v->repeat);
    f.in.Push(release);
    FeedViewer(s(), *v, WaitKey(s()));
    EXPECT_FALSE(v->repeat);
    // The double click moved the top from 1 to 2; the release ends the repeat without moving it
    // again.
    EXPECT_EQ(v->top, 2);
}

struct SaveAsTest : ViewerTest {
    std::string original = "first\r\nsecond\r\n";
    void SetUp() override {
        // The base SetUp has to run first, since Write needs the scratch directory.
        ViewerTest::SetUp();
        Write("REPORT.PRN", original);
    }
    // Opens the viewer on `name`, presses S, types over the prefilled name
    // and ends the field with `end`, then closes the viewer.
    void SaveAs(const std::string& name, const std::string& typed, std::vector<int> after = {KeyEnter}) {
        f.in.PushKey('s');
        f.in.PushKeys(typed);
        // The typed text overwrites the prefilled name from its start, and the deletes remove what
        // is left. Twelve are enough for the ten characters of REPORT.PRN even when little is
        // typed.
        for (int i = 0; i < 12; ++i) f.in.PushKey(KeyDel);
        for (int k : after) f.in.PushKey(k);
        f.in.PushKey(KeyEsc);
        FileViewer(s(), name);
        // Every key was queued in advance, so a leftover shows that a prompt was skipped or the
        // viewer closed too early.
        EXPECT_EQ(f.in.Pending(), 0u);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(dir)) n.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted before they are compared.
        std::sort(n.begin(), n.end());
        return n;
    }
};

// Opening the target for writing would empty the very file being copied, so the viewer must
// recognise it under another spelling, path or link. The first case also needs "report.prn" to
// find REPORT.PRN on opening. Comparing the directory listing shows that no second file appeared.
TEST_F(SaveAsTest, TheSameFileUnderAnyNameIsLeftAlone) {
    fs::create_symlink(dir / "REPORT.PRN", dir / "LINK.PRN");
    const struct {
        const char* opened;
        const char* typed;
    } cases[] = {
        {"report.prn", "REPORT.PRN"},   // the same name in other letter case
        {"REPORT.PRN", "./REPORT.PRN"}, // another path
        {"REPORT.PRN", "LINK.PRN"},     // another name of the same file
        {"REPORT.PRN", "   "},          // nothing
    };
    for (const auto& c : cases) {
        SaveAs(c.opened, c.typed);
        EXPECT_EQ(Read(dir / "REPORT.PRN"), original) << c.typed;
        EXPECT_EQ(Names(), (std::vector<std::string>{"LINK.PRN", "REPORT.PRN"})) << c.typed;
        EXPECT_TRUE(fs::is_symlink(dir / "LINK.PRN"));
    }
}

TEST_F(SaveAsTest, ANewNameGetsACopyAndEscCancels) {
    SaveAs("REPORT.PRN", "COPY.PRN");
    EXPECT_EQ(Read(dir / "COPY.PRN"), original);
    // The first Esc only cancels the field; the one SaveAs adds at the end closes the viewer.
    SaveAs("REPORT.PRN", "OTHER.PRN", {KeyEsc});
    EXPECT_FALSE(fs::exists(dir / "OTHER.PRN"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"COPY.PRN", "REPORT.PRN"}));
}

TEST_F(SaveAsTest, TheWindowHoldsTheNameToEdit) {
    f.in.PushKey('s');
    // Running out of keys throws out of the viewer with the window still drawn, which lets the
    // cells below be checked. The trailing spaces of the name do not stop it from being found.
    EXPECT_THROW(FileViewer(s(), "report.prn  "), platform::InputExhausted); // stops in the field
    EXPECT_EQ(f.con.RowText(12, 22, 58), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4Save As...\xC3" +
                                             std::string(12, '\xC4') + "\xBF");
    EXPECT_NE(f.con.RowText(14, 22, 58).find("ENTER:Save   ESC:Cancel"), std::string::npos);
    EXPECT_EQ(f.con.RowText(13, 24, 55), "report.prn" + std::string(22, ' '));
    EXPECT_EQ(f.Attrs(13, 24, 55), std::vector<int>(32, s().ui.ColorInputFg + 16 * s().ui.ColorInputBg));
    EXPECT_EQ(f.con.CursorRow(), 13);
    EXPECT_EQ(f.con.CursorCol(), 24);
}

TEST_F(SaveAsTest, AnotherFileIsReplacedOnlyAfterAYes) {
    const struct {
        int answer;
        std::string kept;
    } cases[] = {{'n', "keep me"}, {KeyEnter, "keep me"}, {'y', "first\r\nsecond\r\n"}};
    for (const auto& c : cases) {
        // Written afresh for each answer, so no round depends on what the one before left. Enter
        // alone counts as no.
        Write("KEEP.PRN", "keep me");
        SaveAs("REPORT.PRN", "KEEP.PRN", {KeyEnter, c.answer});
        EXPECT_EQ(Read(dir / "KEEP.PRN"), c.kept) << c.answer;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"KEEP.PRN", "REPORT.PRN"}));
}

TEST_F(ViewerTest, PrintOpensTheDocumentProgramWithTheFileAsOneArgument) {
    const std::string out = (dir / "args.txt").string();
    // The script writes each argument in brackets on its own line, so a path split at the space in
    // "BOX SCORE.PRN" would give two lines instead of one.
    const std::string script = Write("open.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > '" + out + "'\n");
    fs::permissions(script, fs::perms::owner_all);
    const std::string path = WriteLines("BOX SCORE.PRN", 3);
    s().prefs.WordPadCmd = script + " ";
    Keys({'p', KeyDown, KeyEsc});
    FileViewer(s(), path);
    EXPECT_EQ(Read(out), "[" + path + "]\n");
    EXPECT_EQ(Row(1).substr(0, 11), Numbered(2)); // the file is read again after printing
}

TEST_F(ViewerTest, WithoutADocumentProgramThePersonIsToldWhereTheFileIs) {
    const std::string path = WriteLines("BOX.PRN", 3);
    // Copied into a string because setenv may invalidate the pointer getenv returned. PATH belongs
    // to the whole process and is put back at the end for later tests.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir.c_str(), 1); // no xdg-open to fall back on
    const std::string failing = Write("fail.sh", "#!/bin/sh\nexit 3\n");
    fs::permissions(failing, fs::perms::owner_all);
    for (const std::string& cmd : std::vector<std::string>{"", "/no/such/program ", failing + " "}) {
        s().prefs.WordPadCmd = cmd;
        f.in.PushKey('p');
        // The message box waits for a key: with none left the run stops
        // there, and the screen shows the message.
        EXPECT_THROW(FileViewer(s(), path), platform::InputExhausted);
        std::string screen;
        for (int r = 1; r <= 25; ++r) screen += Row(r) + "\n";
        EXPECT_NE(screen.find("No printer or document program was found."), std::string::npos) << screen;
        // The rows are joined with line breaks, so the first 40 characters of the path must stand
        // together in one row.
        EXPECT_NE(screen.find(path.substr(0, 40)), std::string::npos) << screen;
    }
    setenv("PATH", oldPath.c_str(), 1);
}

} // namespace
} // namespace krv::console
