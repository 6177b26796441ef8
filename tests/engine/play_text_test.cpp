// The play-text queue: appending, re-wording, the first line of a play, the
// paced display and the speaking program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "console/screen.h"
#include "engine/announcer.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/input.h"

namespace krv::engine {
namespace {

// Records every pause with the three rows of the play window at that moment.
class RecordingClock final : public platform::Clock {
public:
    explicit RecordingClock(const platform::Console& con) : con_(con) {}
    struct Pause {
        int ms;
        std::string rows[3];
    };
    // The log is public so that a test can check the pacing and what the window showed at each
    // pause, including rows that later lines have overwritten.
    std::vector<Pause> pauses;
    platform::DateTime Now() const override { return {}; }
    long SecondsSinceMidnight() const override { return 0; }
    // Does not sleep. It copies rows 2 to 4, columns 44 to 90, before returning, because the
    // caller goes on to change the window once the pause ends.
    void SleepMs(int ms) override {
        Pause p{ms, {}};
        for (int r = 0; r < 3; ++r) p.rows[r] = Trimmed(con_.RowText(2 + r, 44, 90));
        pauses.push_back(p);
    }
    int Total() const {
        int t = 0;
        for (const Pause& p : pauses) t += p.ms;
        return t;
    }
    // For a blank or empty string find_last_not_of returns npos, and npos + 1 wraps to 0, so the
    // result is the empty string and an empty row compares equal to "".
    static std::string Trimmed(std::string s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

private:
    // Held by reference, so the console must outlive the clock.
    const platform::Console& con_;
};

struct Fixture {
    // Members are built in the order they are declared, not in the order of this list: the clock
    // needs con, and the session needs con, in and clock. Keep that declaration order; it also
    // destroys the session before the things it refers to.
    explicit Fixture(int cols = 102) : con(44, cols), clock(con), s(std::make_unique<Session>(con, in, clock)) {
        console::SetLayoutOrigin(*s);
    }
    platform::MemoryConsole con;
    platform::ScriptedInput in;
    RecordingClock clock;
    std::unique_ptr<Session> s;

    // AddPlayText re-words its argument in place, so it needs a variable to write to. Taking the
    // text by value lets tests pass literals and temporaries.
    void Add(int team, std::string text) { AddPlayText(*s, team, text); }
    void AddLines(int n) {
        for (int i = 1; i <= n; ++i) Add(1, "Line " + std::to_string(i));
    }
    std::string Row(int r) const { return RecordingClock::Trimmed(con.RowText(r, 44, 90)); }
    // Queue lines come back padded with blanks to 50 characters, so they are trimmed before being
    // compared.
    std::string Queued(int i) const { return RecordingClock::Trimmed(PlayTextLine(*s, i)); }
};

TEST(PlayTextQueueTest, TwelveLinesAtMostEachFiftyWide) {
    Fixture f;
    f.AddLines(12);
    f.Add(1, "Thirteen");
    EXPECT_EQ(PlayTextCount(*f.s), 12);
    EXPECT_EQ(f.Queued(12), "Line 12");
    EXPECT_EQ(PlayTextLine(*f.s, 12).size(), 50u);
    ClearPlayText(*f.s);
    f.Add(1, std::string(60, 'x'));
    EXPECT_EQ(PlayTextLine(*f.s, 1), std::string(50, 'x'));
    // Taking back two lines when one is queued must stop at 0 and not leave a count of -1.
    TakeBackPlayText(*f.s, 2);
    EXPECT_EQ(PlayTextCount(*f.s), 0);
}

TEST(PlayTextQueueTest, WomensTeamRewording) {
    struct Case { const char* in; const char* out; };
    // The pairs cover a word at the end of the text, before punctuation, before an apostrophe and
    // in capitals. "Hector", "The" and "THEY" contain "he" and must stay whole, so only complete
    // words may be replaced.
    const Case cases[] = {
        {"He says he's fine, trust him", "She says she's fine, trust her"},
        {"He's out! The throw beats him.", "She's out! The throw beats her."},
        {"What a guy, his glove did it", "What a gal, her glove did it"},
        {"That fellow helped himself", "That gal helped herself"},
        {"THEY GOT HIM", "THEY GOT HER"},
        {"Hector hits", "Hector hits"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.s->g.tm.FemaleTeam[2] = TrueValue;
        std::string text = c.in;
        AddPlayText(*f.s, 2, text);
        EXPECT_EQ(text, c.out);
        EXPECT_EQ(f.Queued(1), c.out);
        // The same variable serves for both calls: if team 1 re-worded it in place, the line
        // queued for team 0 would be wrong as well.
        std::string same = c.in;
        AddPlayText(*f.s, 1, same); // the other team's lines stay as written
        AddPlayText(*f.s, 0, same);
        EXPECT_EQ(f.Queued(2), c.in);
        EXPECT_EQ(f.Queued(3), c.in);
    }
}

// The plays read "line 1" of their play: the first line queued since the
// queue was last shown, not the introduction or wind-up shown before it.
TEST(PlayTextQueueTest, FirstLineOfThePlay) {
    Fixture f;
    f.s->prefs.Delay = 0;
    EXPECT_EQ(PlayFirstLine(*f.s), "");
    f.Add(1, "The pitcher looks in...");
    EXPECT_EQ(RecordingClock::Trimmed(PlayFirstLine(*f.s)), "The pitcher looks in...");
    ShowPlayText(*f.s, true, false);
    EXPECT_EQ(PlayFirstLine(*f.s), "");
    f.Add(1, "A long drive to deep left!");
    f.Add(1, "He makes the catch.");
    EXPECT_EQ(RecordingClock::Trimmed(PlayFirstLine(*f.s)), "A long drive to deep left!");
    EXPECT_EQ(RecordingClock::Trimmed(PlayLine(*f.s, 2)), "He makes the catch.");
    EXPECT_EQ(PlayLine(*f.s, 3), "");
    EXPECT_EQ(PlayLine(*f.s, 0), "");
    // A caller that empties the queue by hand starts a new play too.
    f.s->msg.PlayTextCount = 0;
    // The earlier showing left the start of the play after entry 1. With the count reset by hand
    // this line becomes entry 1, and it must still be found as the first line.
    f.Add(1, "Fly ball to short left.");
    EXPECT_EQ(RecordingClock::Trimmed(PlayFirstLine(*f.s)), "Fly ball to short left.");
    ClearPlayText(*f.s);
    EXPECT_EQ(PlayFirstLine(*f.s), "");
}

TEST(PlayTextQueueTest, FullQueueKeepsThePlayStart) {
    Fixture f;
    f.s->prefs.Delay = 0;
    f.AddLines(12);
    ShowPlayText(*f.s, false, false);
    f.Add(1, "Dropped");
    EXPECT_EQ(PlayTextCount(*f.s), 12);
    EXPECT_EQ(PlayFirstLine(*f.s), "");
    // Twelve lines were shown, so the play would start at entry 13. Taking back two leaves 10, and
    // the start must move back with them: "Again" becomes entry 11 and would otherwise not count
    // as new.
    TakeBackPlayText(*f.s, 2);
    f.Add(1, "Again");
    EXPECT_EQ(RecordingClock::Trimmed(PlayFirstLine(*f.s)), "Again");
}

TEST(ShowPlayTextTest, FourLinesAtDelayTwo) {
    Fixture f;
    f.s->prefs.Delay = 2;
    f.AddLines(4);
    ShowPlayText(*f.s, true, true);
    ASSERT_EQ(f.clock.pauses.size(), 4u);
    const int ms[] = {400, 400, 400, 350};
    const char* rows[4][3] = {{"Line 1", "", ""}, {"Line 1", "Line 2", ""}, {"Line 1", "Line 2", "Line 3"},
                              {"Line 1", "Line 2", "Line 3"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.clock.pauses[i].ms, ms[i]) << i;
        for (int r = 0; r < 3; ++r) EXPECT_EQ(f.clock.pauses[i].rows[r], rows[i][r]) << i << " " << r;
    }
    EXPECT_EQ(f.Row(2), "Line 4");
    EXPECT_EQ(f.Row(3), "");
    EXPECT_EQ(f.Row(4), "");
    EXPECT_EQ(f.con.Get(2, 44).attr, 7);
}

TEST(ShowPlayTextTest, PacingByDelay) {
    struct Case { int delay; int lines; bool pause; int total; };
    const Case cases[] = {
        {0, 7, true, 0},    {1, 7, true, 6 * 200 + 2 * 175}, {7, 7, true, 7 * (6 * 200 + 2 * 175)},
        {7, 12, true, 7 * (11 * 200 + 2 * 175)},           {7, 1, true, 0},
        {7, 7, false, 0},   {1, 3, true, 2 * 200},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.s->prefs.Delay = c.delay;
        f.s->g.tm.ComputerManaged[1] = TrueValue; // one person: lines are shown at Delay 0
        f.AddLines(c.lines);
        ShowPlayText(*f.s, c.pause, false);
        EXPECT_EQ(f.clock.Total(), c.total) << c.delay << " " << c.lines;
        if (c.delay == 0) {
            EXPECT_TRUE(f.clock.pauses.empty());
        }
        EXPECT_EQ(f.Row(2 + (c.lines - 1) % 3), "Line " + std::to_string(c.lines));
    }
}

TEST(ShowPlayTextTest, QuickPlayShowsOnlyTheNotice) {
    Fixture f;
    f.s->prefs.Delay = 0;
    // Both teams must be run by the computer for the notice to replace the lines; with one of them
    // at Delay 0 the lines are still shown, as PacingByDelay checks.
    f.s->g.tm.ComputerManaged[1] = f.s->g.tm.ComputerManaged[2] = TrueValue;
    // Left over from an earlier display, to prove that the window is cleared before the notice is
    // written.
    f.con.Write(2, 44, "old text", 7);
    f.AddLines(5);
    ShowPlayText(*f.s, true, true);
    EXPECT_EQ(f.Row(2), "");
    EXPECT_EQ(f.Row(3), " Quick Play Mode");
    EXPECT_EQ(f.Row(4), "");
    EXPECT_TRUE(f.clock.pauses.empty());
}

// On the 80 x 25 console the play window ends at the last column: the notice
// must not run past it into the first cell of the next row.
TEST(ShowPlayTextTest, QuickPlayNoticeStaysInsideThe80ColumnWindow) {
    // Fixture fixes the height at 44 rows, so the 25-row console is put together by hand, in the
    // same order: console, input, clock, session.
    platform::MemoryConsole con(25, 80);
    platform::ScriptedInput in;
    RecordingClock clock(con);
    auto s = std::make_unique<Session>(con, in, clock);
    console::SetLayoutOrigin(*s);
    s->prefs.Delay = 0;
    s->g.tm.ComputerManaged[1] = s->g.tm.ComputerManaged[2] = TrueValue;
    // This is the cell directly after the last column of row 3, so a notice padded too far would
    // overwrite it.
    con.Write(4, 1, "X", 7);
    ShowPlayText(*s, true, true);
    EXPECT_EQ(RecordingClock::Trimmed(con.RowText(3, 44, 80)), " Quick Play Mode");
    EXPECT_EQ(con.RowText(4, 1, 1), "X");
    EXPECT_EQ(con.Get(4, 1).attr, 7);
}

TEST(ShowPlayTextTest, WalkOffEndsTheGameInTheQueue) {
    Fixture f;
    f.s->prefs.Delay = 0;
    GameState& gs = f.s->g.gs;
    gs.Inning = 9;
    gs.it = 2;
    gs.HomeRunFlag = TrueValue;
    f.s->g.tm.Runs[1] = 3;
    f.s->g.tm.Runs[2] = 4;
    f.Add(2, "It's a drive, way back...");
    // The home team leads 4 to 3 in the bottom of the ninth with the home-run flag set.
    // ShowPlayText itself queues the two closing lines, so the count goes from 1 to 3.
    ShowPlayText(*f.s, true, true);
    ASSERT_EQ(PlayTextCount(*f.s), 3);
    EXPECT_EQ(f.Queued(2), "Gone!");
    EXPECT_EQ(f.Queued(3), "Game over!");
    // Not yet the last inning: nothing is added.
    Fixture g;
    g.s->g.gs.Inning = 8;
    g.s->g.gs.it = 2;
    g.s->g.tm.Runs[2] = 4;
    g.Add(2, "Single to left.");
    ShowPlayText(*g.s, false, false);
    EXPECT_EQ(PlayTextCount(*g.s), 1);
}

TEST(ShowPlayTextTest, MarkTakesTheFielderWhoHandledTheBall) {
    Fixture f;
    f.s->prefs.Delay = 1;
    f.s->g.gs.WhoAPos = 8;
    f.s->g.gs.PrevWhoAPos = 6;
    f.AddLines(2);
    // With the last argument false the fielder stays as he is; the second call passes true and
    // replaces him with the previous one, 8 becoming 6.
    ShowPlayText(*f.s, true, false);
    EXPECT_EQ(f.s->g.gs.WhoAPos, 8);
    ShowPlayText(*f.s, true, true);
    EXPECT_EQ(f.s->g.gs.WhoAPos, 6);
}

// The speaking program is found in the home folder and gets each shown line
// as one argument; the display waits 30 ms a character while it speaks.
TEST(ShowPlayTextTest, SpeakingProgramGetsEachLine) {
    // mkdtemp writes the final name over the X's, so the template must be a writable array.
    char tmpl[] = "/tmp/krv-announcer-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string home = tmpl;
    const std::string program = home + "/announcer";
    {
        // The inner block closes the file before the program is run; Linux refuses to execute a
        // file that is still open for writing.
        std::ofstream out(program);
        // The script writes down its first argument alone, so a line split into several arguments
        // would come out short and fail the test.
        out << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/spoken.txt\"\n";
    }
    chmod(program.c_str(), 0755);

    Fixture f;
    f.s->prefs.HomeFolder = home;
    f.s->prefs.Delay = 1;
    f.s->prefs.SoundOn = f.s->prefs.AudioAnnouncer = TrueValue;
    const std::string edge = std::string(44, 'a') + "...";      // ends at the window's edge
    f.Add(1, edge);
    f.Add(1, "He's 0 for 3 - a tough day...");                  // shorter: keeps its dots
    ShowPlayText(*f.s, false, false);
    // Without line pauses the total is speaking time: 1320 + 1410 = 2730 ms. The first line counts
    // 44 characters, without its dots. The second is 30 characters as spoken but counts as the
    // full 47 columns of the window.
    EXPECT_EQ(f.clock.Total(), 30 * 44 + 30 * 47);

    std::vector<std::string> spoken;
    // The recording clock does not really wait, so the programs may still be running here. The
    // loop looks for their output for up to 100 x 50 ms = 5 seconds; until the file exists the
    // read gives an empty list.
    for (int tries = 0; tries < 100 && spoken.size() < 2; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        spoken = platform::ReadTextLines(home + "/spoken.txt").value_or(std::vector<std::string>{});
    }
    // Programs running side by side may finish in either order. Sorting makes the result fixed: a
    // capital "H" comes before "a".
    std::sort(spoken.begin(), spoken.end());
    ASSERT_EQ(spoken.size(), 2u);
    // "0" is spoken as "oh" and the dash becomes a blank, which with the blanks around it makes
    // three.
    EXPECT_EQ(spoken[0], "He's oh for 3   a tough day...");
    EXPECT_EQ(spoken[1], std::string(44, 'a'));
    std::filesystem::remove_all(home);
}

TEST(ShowPlayTextTest, NoSpeakingWithoutTheProgramOrTheSwitches) {
    char tmpl[] = "/tmp/krv-announcer-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Fixture f;
    f.s->prefs.HomeFolder = tmpl;
    f.s->prefs.Delay = 1;
    // Both switches are on and the home folder exists but is empty, so the missing program is what
    // keeps the waiting time at 0.
    f.s->prefs.SoundOn = f.s->prefs.AudioAnnouncer = TrueValue;
    f.Add(1, "Line one");
    ShowPlayText(*f.s, false, false);
    EXPECT_EQ(f.clock.Total(), 0);
    std::filesystem::remove_all(tmpl);
}

} // namespace
} // namespace krv::engine
