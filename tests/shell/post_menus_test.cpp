// The quit question during a game, the post-game and post-simulation menu
// bars, and the session reset, on the memory console with scripted keys.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/screen.h"
#include "engine/team_fixture.h"
#include "shell/options.h"
#include "shell/post_menus.h"
#include "support/console_fixture.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

// Each test drives a real session whose hooks only count their calls, so a test can tell that a
// box score or a save was asked for without drawing or writing one. The hooks capture this
// fixture, so it must stay where it was built. The team names start out filled so that an empty
// VisTeamFile later proves a reset.
struct MenuFixture : testing::ConsoleFixture {
    test::TempDir dir{"postmenu"};
    int saves = 0, boxes = 0, cards = 0;
    MenuFixture() : ConsoleFixture(44, 102) {
        s->hooks.SaveStatsFiles = [this](Session&) { ++saves; };
        s->hooks.BoxScore = [this](Session&) { ++boxes; };
        s->hooks.ShowScoreCard = [this](Session&) { ++cards; };
        s->prefs.WritePath = dir.Path();
        s->shell.VisTeamFile = "VIS";
        s->shell.HomeTeamFile = "HOM";
        console::SetLayoutOrigin(*s);
    }
    Session& S() { return *s; }
    // Looks for one fixed name, so a test that expects a restart file must first set StatsStem to
    // "RUN".
    bool RestartWritten() const { return fs::exists(dir.dir / "RUN.RES"); }
    // Takes a row of the layout, not of the console: the origin is added here, so the tests name
    // the same rows whatever the console size.
    std::string Row(int layoutRow) const { return con.RowText(s->ui.OriginRow + layoutRow); }
};

// With the pop-up off, a schedule run only sets QuitAfterGame and reads no key. With it on, Q in a
// schedule saves, writes the restart file and ends; any other key finishes the game first. In a
// single game Q saves and ends, N saves and returns to the main menu, and another key plays on.
// Only the schedule form leaves a restart file.
TEST(QuitPending, TheThreeForms) {
    struct Case {
        bool schedule, shown;
        const char* key; // "" = none is read
        bool quitAfter, end, backToMenu, saved, restart;
    } cases[] = {
        {true, false, "", true, false, false, false, false},
        {true, true, "q", false, true, false, true, true},
        {true, true, "x", true, false, false, false, false},
        {false, true, "Q", false, true, false, true, false},
        {false, true, "n", false, false, true, true, false},
        {false, true, "x", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since flags, counters and RUN.RES left by one case would
        // decide the checks of the next.
        MenuFixture f;
        Session& s = f.S();
        s.prefs.StatsStem = "RUN";
        s.shell.SchFile = "X.SCH";
        s.shell.ScheduleInUse = c.schedule ? TrueValue : FalseValue;
        s.prefs.PopUpFlag = c.shown ? TrueValue : FalseValue;
        // An empty string queues nothing. A read would then throw InputExhausted, so the first
        // case also proves that no key is asked for.
        f.in.PushKeys(c.key);
        QuitPending(s);
        // The key alone would not tell the cases apart, as "x" appears both with and without a
        // schedule.
        const std::string label = std::string(c.schedule ? "schedule " : "") + c.key;
        // Without the game shown the run only notes the quit.
        if (!c.shown) {
            EXPECT_NE(f.Row(2).find(" Quit Pending "), std::string::npos) << label;
        }
        // The loop flags are numbers. Comparing with zero first turns them into a bool, so the
        // check does not depend on which nonzero value TrueValue has.
        EXPECT_EQ(s.loop.QuitAfterGame != 0, c.quitAfter) << label;
        EXPECT_EQ(s.loop.EndProgram != 0, c.end) << label;
        EXPECT_EQ(s.loop.BackToMenu != 0, c.backToMenu) << label;
        EXPECT_EQ(f.saves > 0, c.saved) << label;
        EXPECT_EQ(f.RestartWritten(), c.restart) << label;
        // Back to the main menu resets the session.
        EXPECT_EQ(s.shell.VisTeamFile.empty(), c.backToMenu) << label;
    }
}

// PopUpFlag is left as the fixture gives it, so the question has to appear by default. The
// exception leaves QuitPending in the middle of its wait, with the question still on the console
// to be read.
TEST(QuitPending, ThePopUpShowsItsQuestionWhileItWaits) {
    for (const bool schedule : {true, false}) {
        MenuFixture f;
        Session& s = f.S();
        s.shell.ScheduleInUse = schedule ? TrueValue : FalseValue;
        // No key: the question stays up and the input runs out.
        EXPECT_THROW(QuitPending(s), platform::InputExhausted);
        const std::string row = f.Row(18);
        EXPECT_NE(row.find(schedule ? " Hit \"Q\" again to CANCEL this game NOW; any other to finish this game. "
                                    : " Hit \"Q\" again to Quit; \"N\" for Main Menu; otherwise continue "),
                  std::string::npos)
            << row;
    }
}

// Q and N on the bar each lead to a second question: after Q, Enter ends the program and Y goes to
// the main menu; after N, Y replays the same pairing and N goes to the main menu.
TEST(PostGameMenu, KeysOfASingleGameFromTheMenus) {
    // A hex escape swallows every hex digit that follows it. "\x1bn" is Esc and then n, but a
    // digit or a letter from a to f after Esc would need a split literal.
    struct Case {
        const char* keys;
        bool next, end, replay, reset;
    } cases[] = {
        {"xq", false, true, false, false},  // a stray key is ignored; Q, then Enter: the program ends
        {"qy", false, false, false, true},  // Q, then Y: back to the main menu
        {" y\x1b", false, false, true, false},     // N (blank), play again: Y
        {"nn\x1b", false, false, false, true},     // N, then N: the main menu
        {"n \x1bn\x1b", false, false, false, true}, // a blank answer asks again
    };
    for (const Case& c : cases) {
        MenuFixture f;
        Session& s = f.S();
        s.shell.MenuRun = TrueValue;
        f.in.PushKeys(c.keys);
        if (std::string(c.keys) == "xq") f.in.PushKeys("\r");
        // False in each row: a single game has no next one to go on to, even when the pairing is
        // replayed.
        EXPECT_EQ(PostGameMenu(s), c.next) << c.keys;
        EXPECT_EQ(s.loop.EndProgram != 0, c.end) << c.keys;
        EXPECT_EQ(s.loop.ReplayPairing != 0, c.replay) << c.keys;
        EXPECT_EQ(s.shell.VisTeamFile.empty(), c.reset) << c.keys;
        // A key left over would mean that a question was skipped, even if the flags happened to
        // come out right.
        EXPECT_EQ(f.in.Pending(), 0u) << c.keys;
    }
}

// After a pause, Enter on the bar is enough to go on. With ManualNextGame set, N leads to a
// question instead, and its answer decides whether the run continues.
TEST(PostGameMenu, ARunThatPausedGoesOnOrStops) {
    struct Case {
        int paused, manualNext;
        const char* keys;
        bool next;
        int gamesAfter;
    } cases[] = {
        {TrueValue, FalseValue, "\r", true, 3},
        {FalseValue, TrueValue, "ny", true, 3},  // continue the simulation: Y
        {FalseValue, TrueValue, "nn", false, 4}, // N: the run stops past this game
        {TrueValue, FalseValue, "qy", false, 4}, // Q moves past the game too
    };
    for (const Case& c : cases) {
        MenuFixture f;
        Session& s = f.S();
        s.shell.MenuRun = TrueValue;
        s.shell.SchGamesPlayed = 3;
        s.prefs.StatsStem = "RUN";
        s.loop.PausePending = c.paused;
        s.loop.ManualNextGame = c.manualNext;
        f.in.PushKeys(c.keys);
        EXPECT_EQ(PostGameMenu(s), c.next) << c.keys;
        // Going on keeps the count; stopping resets the session.
        EXPECT_EQ(s.shell.SchGamesPlayed, c.next ? c.gamesAfter : 0) << c.keys;
    }
}

// StatsStem stays empty, so S finds no statistics and shows its notice. B, C and S return to the
// bar, which is why Q and Y are still needed to leave.
TEST(PostGameMenu, SharedKeysAndTheStatisticsNotice) {
    MenuFixture f;
    Session& s = f.S();
    s.shell.MenuRun = TrueValue;
    f.in.PushKeys("BCSqy");
    PostGameMenu(s);
    EXPECT_EQ(f.boxes, 1);
    EXPECT_EQ(f.cards, 1);
    // A lower bound, because other waits may add to the same total.
    EXPECT_GE(f.clock.sleptMs, 2000); // the "no statistics file" notice stays two seconds
}

TEST(PostGameMenu, AGameStartedFromTheCommandLineEndsWithoutTheQuestion) {
    MenuFixture f;
    Session& s = f.S();
    s.prefs.CmdLineGame = TrueValue;
    // One key only: if the play-again question came up, it would find no key and throw.
    f.in.PushKeys(" ");
    EXPECT_FALSE(PostGameMenu(s));
    EXPECT_EQ(s.loop.ReplayPairing, 0);
    EXPECT_EQ(f.in.Pending(), 0u);
}

// Enter does not leave this bar, as the N after it must still be read, while Esc leaves at once.
// After Q, Enter ends the program and Y does not.
TEST(PostSimulationMenu, NewOrQuit) {
    struct Case {
        const char* keys;
        bool end;
    } cases[] = {{"\rn", false}, {"\x1b", false}, {"q\r", true}, {"qy", false}};
    for (const Case& c : cases) {
        MenuFixture f;
        Session& s = f.S();
        f.in.PushKeys(c.keys);
        PostSimulationMenu(s);
        EXPECT_EQ(s.loop.EndProgram != 0, c.end) << c.keys;
        EXPECT_EQ(f.saves, 0) << c.keys; // saved when the simulation ended
        EXPECT_EQ(f.in.Pending(), 0u) << c.keys;
    }
}

// Each field is first given a value that differs from its reset value; otherwise a field that the
// reset forgot would still pass.
TEST(ResetSession, ClearsWhatAModeLeavesBehind) {
    MenuFixture f;
    Session& s = f.S();
    s.shell.ScheduleInUse = s.shell.SeriesInUse = TrueValue;
    s.shell.SlotGames = 4;
    s.shell.SchGamesPlayed = 9;
    s.shell.SchFilter1 = "2041ABOR";
    s.prefs.StatsStem = "RUN";
    s.prefs.PauseAfterGame = "Y";
    s.prefs.FieldPhoto = "field1.jpg";
    s.g.tm.BackgroundPhoto = "other.jpg";
    s.shell.StandingsCount = 2;
    s.shell.StandingsTable.resize(3);
    s.prefs.TeamNameCount = 1;
    s.prefs.TeamNameList[1] = "VIS";
    s.loop.QuitAfterGame = TrueValue;
    s.shell.LastStandingsDate = "04/01/41";
    ResetSession(s);
    EXPECT_EQ(s.shell.ScheduleInUse, 0);
    EXPECT_EQ(s.shell.SeriesInUse, 0);
    EXPECT_EQ(s.shell.SlotGames, 0);
    EXPECT_EQ(s.shell.SchGamesPlayed, 0);
    EXPECT_EQ(s.shell.SchFilter1, "");
    EXPECT_EQ(s.shell.VisTeamFile, "");
    EXPECT_EQ(s.prefs.StatsStem, "");
    EXPECT_EQ(s.prefs.PauseAfterGame, "N");
    // Not emptied but taken from FieldPhoto, so a photo set during the last mode gives way to the
    // preferred one.
    EXPECT_EQ(s.g.tm.BackgroundPhoto, "field1.jpg");
    EXPECT_EQ(s.shell.StandingsCount, 0);
    // Entries count from 1 and element 0 stays unused, so an empty table has size 1, not 0.
    EXPECT_EQ(s.shell.StandingsTable.size(), 1u);
    EXPECT_EQ(s.prefs.TeamNameCount, 0);
    EXPECT_EQ(s.loop.QuitAfterGame, 0);
    // The reset value is eight letters rather than an empty string; no date written as 04/01/41
    // can equal it.
    EXPECT_EQ(s.shell.LastStandingsDate, "qwertyui");
}

// 999999 is the largest count taken. One more, or a number too long for 64 bits, falls back to 1
// with a warning instead of wrapping round. /FOC without a value means Y, and a value such as Q
// gives N without a warning.
TEST(OptionValues, GameCountsAndFocusingAreHeldToWhatTheRunAndFormsTake) {
    struct Case {
        const char* tail;
        int slotGames;
        const char* focus;
        bool warned;
    } cases[] = {
        {"/N:12", 12, "N", false},
        {"/N:999999", 999999, "N", false},
        {"/N:1000000", 1, "N", true},
        {"/N:99999999999999999999", 1, "N", true},
        {"/FOC", 1, "Y", false},
        {"/FOC:Y", 1, "Y", false},
        {"/FOC:Q", 1, "N", false},
    };
    for (const Case& c : cases) {
        testing::ConsoleFixture f;
        // The tail must be parsed first, as ParseOptions takes the number returned here.
        const int n = ParseCmdLine(*f.s, c.tail);
        const auto warnings = ParseOptions(*f.s, n);
        EXPECT_EQ(f.s->shell.SlotGames, c.slotGames) << c.tail;
        EXPECT_EQ(f.s->prefs.PerfFocus, c.focus) << c.tail;
        EXPECT_EQ(!warnings.empty(), c.warned) << c.tail;
        if (c.warned) {
            EXPECT_NE(warnings[0].find("/N:"), std::string::npos);
        }
    }
}

} // namespace
} // namespace krv::shell
