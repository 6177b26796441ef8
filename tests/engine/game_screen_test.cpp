#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colors.h"
#include "engine/field_diagram.h"
#include "engine/hr_banner.h"
#include "engine/player_panels.h"
#include "engine/game_fixture.h"
#include "engine/game_loop.h"
#include "support/console_fixture.h"

namespace krv::engine {
namespace {

using testing::ConsoleFixture;

// Visitors bat against the home team's fielders: slot k plays position k
// (slot 1 is the right fielder in place of the pitcher, who bats from the bench).
struct Screen : ConsoleFixture {
    explicit Screen(int rows = 25, int cols = 80) : ConsoleFixture(rows, cols) {
        auto& g = s->g;
        const char* surnames[] = {"", "Pitch", "Catcherman", "Firstbaseman", "Second", "Thirdbaseman", "Short",
                                  "Left", "Center", "Right"};
        for (int t = 1; t <= 2; ++t) {
            g.tm.TeamName[t] = t == 1 ? "Reds" : "Cubs";
            g.tm.ComputerManaged[t] = TrueValue;
            for (int k = 1; k <= 12; ++k) {
                g.pl.PlayerName(k, t) = std::string(k <= 9 ? surnames[k] : "Hurler") + ", Sam";
                g.pl.PosCode(k, t) = k <= 9 ? k : 0;
                g.pl.LineupRef(k, t) = k;
                g.pl.PlayerHand(k, t) = "R";
                g.pl.SpeedRating(k, t) = k;
            }
            g.pl.PosCode(1, t) = 9;
            g.pl.PosCode(9, t) = 1;
            g.tm.CurPitcher[t] = 10;
        }
        g.gs.it = 1;
        g.gs.id = 2;
        g.gs.ip = 10;
        g.gs.Inning = 3;
        s->prefs.PopUpFlag = TrueValue;
        s->prefs.Delay = 3;
    }
    std::string Text(int row, int from, int to) const { return con.RowText(row, from, to); }
};

TEST(FieldDiagram, SmallConsoleCellsOfFieldersAndRunners) {
    Screen f;
    auto& s = *f.s;
    s.g.gs.Runner1 = 2;
    s.g.gs.Runner3 = 12 - 6; // batting position 6
    Defens(s, 0);
    DrawBaseRunners(s);
    // Centre (12, 40): each label at its fixed cell.
    struct Case {
        int row, col;
        std::string text;
    };
    const Case cases[] = {
        {16, 34, "[R]Hurler"},   // pitcher: ip's surname with his hand first
        {21, 36, "Catcherman"},  {14, 51, "Firstbasema"}, {12, 44, "Second"}, {14, 24, "Thirdbase\xF9" "a"}, // the dot before the mound is drawn last
        {12, 28, "Short"},       {9, 14, "Left"},         {7, 36, "Center"},  {9, 56, "Pitch"},
        {15, 48, "Catcherma/2"}, // runner on first: first baseman's cell + (1, -3)
        {15, 22, "Short/6"},     // runner on third: third baseman's cell + (1, -2)
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.Text(c.row, c.col, c.col + static_cast<int>(c.text.size()) - 1), c.text) << c.row << "," << c.col;
    EXPECT_EQ(f.con.Get(12, 28).attr, s.ui.ColorField);
    EXPECT_EQ(f.con.Get(15, 48).attr, s.ui.ColorField2);
    // The diamond's bases and the dot before the mound.
    EXPECT_EQ(f.con.Get(20, 39).ch, 4);
    EXPECT_EQ(f.con.Get(14, 33).ch, 249);
    // Second base is empty: only blanks at its cell (shortstop's + (1, 3)).
    EXPECT_EQ(f.Text(13, 31, 45), std::string(15, ' '));
    EXPECT_EQ(f.clock.sleptMs, 0);

    // A left-hander's hand follows his name; the team colour is used when set.
    s.g.pl.PlayerHand(10, 2) = "l";
    s.g.tm.TeamColor[2] = 0x4E;
    Defens(s, 60);
    EXPECT_EQ(f.Text(16, 34, 47), "Hurler[L]     ");
    EXPECT_EQ(f.con.Get(16, 34).attr, 0x4E);
    EXPECT_EQ(f.clock.sleptMs, 60 * 10); // once before the fielders and after each of the nine
}

TEST(FieldDiagram, PerspectiveCellsFromTheCamera) {
    Screen f(44, 102);
    const FieldCamera cam{-75, -35, 40, -7, 14};
    int row = 0, col = 0;
    DefCoordinates(*f.s, 2, row, col, cam);
    EXPECT_EQ(row, 37);
    DefCoordinates(*f.s, 8, row, col, cam);
    EXPECT_EQ(row, 23);
    DefCoordinates(*f.s, 10, row, col, cam);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
    // A camera standing on a fielder's spot still gives a cell on the screen.
    DefCoordinates(*f.s, 8, row, col, FieldCamera{350, -15, 0, 0, 0});
    EXPECT_GE(row, 6);
    EXPECT_LE(row, 43);
    EXPECT_GE(col, 1);
    EXPECT_FLOAT_EQ(NormalizeAngle(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(NormalizeAngle(-1.0f), -1.0f);
    EXPECT_NEAR(NormalizeAngle(7.2831853f), 1.0f, 1e-4f);
    EXPECT_NEAR(NormalizeAngle(-7.2831853f), 6.2831853f - 1.0f, 1e-4f);
}

// Cameras that look along or past a right angle, stand on a fielder's spot,
// behind him or absurdly far away: every label gets a cell on the screen or
// none at all, never an overflowed or undefined one.
TEST(FieldDiagram, ExtremeCamerasStayOnTheScreen) {
    Screen f(44, 102);
    const float huge = 1e30f;
    const FieldCamera cameras[] = {
        {-75, -35, 40, 89.99f, 14}, {-75, -35, 40, 90, 14},   {-75, -35, 40, -90, 14},  {-75, -35, 40, 270, 90},
        {-75, -35, 40, -7, 90},     {-75, -35, 40, -7, -90},  {-75, -35, 40, 1e6f, 1e6f}, {58, -10, 0, 90, 90},
        {500, 0, 40, -7, 180},      {0, 0, huge, -7, 14},     {huge, -huge, 40, 0, 0},    {-75, -35, 40, huge, -huge},
    };
    for (const FieldCamera& cam : cameras) {
        for (int pos = 1; pos <= 9; ++pos) {
            int row = -7, col = -7;
            DefCoordinates(*f.s, pos, row, col, cam);
            const std::string where = "camera " + std::to_string(cam.x) + "," + std::to_string(cam.y) + "," +
                                      std::to_string(cam.z) + "," + std::to_string(cam.vertical) + "," +
                                      std::to_string(cam.horizontal) + " position " + std::to_string(pos);
            if (row == 0 && col == 0) continue; // not drawn
            EXPECT_GE(row, 6) << where;
            EXPECT_LE(row, 43) << where;
            EXPECT_GE(col, 1) << where;
            EXPECT_LE(col, 102) << where;
        }
    }
}

TEST(FieldDiagram, LabelsKeepOutOfPanelsAndTeamNames) {
    Screen f;
    const auto& s = *f.s;
    struct Case {
        int row, col;
        std::string label;
        int start;
        std::string shown;
    };
    const Case cases[] = {
        {15, 60, "ABCDEFGHIJK", 60, "ABC"},  // runs into the right panel (from column 63)
        {15, 10, "ABCDEFGHIJK", 19, "JK"},   // starts in the left panel and leaves it
        {15, 3, "ABCDEFGHIJK", 0, ""},       // wholly inside the left panel
        {11, 1, "ABCDEFGH", 1, "ABC"},       // runs into the visitors' name "Reds" (columns 4-7)
        {11, 20, "ABCDEFGH", 20, "ABCDEFGH"}, // clear of every area
    };
    for (const auto& c : cases) {
        const auto part = ClipFieldLabel(s, c.row, c.col, c.label);
        EXPECT_EQ(part.start, c.start) << c.label << " at " << c.col;
        EXPECT_EQ(part.text, c.shown) << c.label << " at " << c.col;
    }
}

TEST(FieldDiagram, BatterBesideThePlateAndBlinkingFielder) {
    Screen f;
    auto& s = *f.s;
    s.g.gs.BatterSlot = 3;
    // Catcher at (21, 36): a right-hander's label ends there, a left-hander's starts 6 further.
    DrawBatter(s, "Longername12345", "R", false);
    EXPECT_EQ(f.Text(20, 23, 36), "Longername12/3");
    DrawBatter(s, "Lefty", "L", false);
    EXPECT_EQ(f.Text(20, 23, 36), std::string(14, ' '));
    EXPECT_EQ(f.Text(20, 42, 48), "Lefty/3");
    DrawBatter(s, "", "", true);
    EXPECT_EQ(f.Text(20, 42, 48), std::string(7, ' '));

    Defens(s, 0);
    const auto before = f.clock.sleptMs;
    MarkFielder(s, 5); // surname of 12 letters: at most 9 cells; Delay 3 blinks 6 times
    EXPECT_EQ(f.clock.sleptMs - before, 600);
    EXPECT_EQ(f.con.Get(14, 24).attr, s.ui.ColorField);
}

// With the graphics window on, each shown label sits in its own text hole; a
// label wholly inside a photo panel opens none.
TEST(FieldDiagram, GraphicsPathOpensOneHolePerShownLabel) {
    Screen f(30, 100);
    auto& s = *f.s;
    s.ui.GraphicsOn = TrueValue;
    for (int k = 1; k <= 12; ++k) s.g.pl.PlayerName(k, 2) = "Abcde, Sam";
    // This camera puts the third baseman's label wholly inside the bottom-left panel.
    s.ui.FieldGeomA = -75, s.ui.FieldGeomB = -35, s.ui.FieldGeomC = 40, s.ui.FieldGeomD = -7, s.ui.FieldGeomE = 20;
    int row = 0, col = 0;
    std::vector<int> expected;
    for (int pos = 1; pos <= 9; ++pos) {
        DefCoordinates(s, pos, row, col, CurrentCamera(s));
        if (ClipFieldLabel(s, row, col, pos == 1 ? "[R]Abcde" : "Abcde").start > 0) expected.push_back(20 + pos);
    }
    EXPECT_EQ(expected, (std::vector<int>{21, 22, 23, 24, 26, 27, 28, 29}));
    Defens(s, 0);
    std::vector<int> opened;
    for (const auto& call : s.ui.gfx.calls)
        if (call.rfind("GfxTextHole ", 0) == 0) opened.push_back(std::stoi(call.substr(12)));
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(f.con.Get(14, 33).ch, ' '); // no diamond dots over the photo

    // The banner's hole is closed again after the home run.
    s.prefs.FireworksOption = "N";
    ShowHomeRun(s);
    EXPECT_EQ(s.ui.TextHoleState[30], 0);
    bool holeOpened = false;
    for (const auto& call : s.ui.gfx.calls) holeOpened = holeOpened || call.rfind("GfxTextHole 30,", 0) == 0;
    EXPECT_TRUE(holeOpened);
}

// A pitcher and batter with team-file and season-to-date figures.
void PanelFigures(Screen& f) {
    auto& s = *f.s;
    auto& pl = s.g.pl;
    pl.SeasonG(10, 2) = 30, pl.SeasonAB(10, 2) = 200, pl.SeasonH(10, 2) = 180, pl.SeasonBB(10, 2) = 60;
    pl.SeasonSO(10, 2) = 150, pl.SeasonE(10, 2) = 12, pl.SeasonSB(10, 2) = 9, pl.SeasonRBI(10, 2) = 345;
    auto& sim = s.stats.sim;
    sim.SimG(10, 2) = 8, sim.SimPitIP(10, 2) = 50.0f, sim.SimPitH(10, 2) = 40, sim.SimPitBB(10, 2) = 10;
    sim.SimPitSO(10, 2) = 30, sim.SimPitW(10, 2) = 4, sim.SimPitL(10, 2) = 2, sim.SimPitS(10, 2) = 1;
    sim.SimPitER(10, 2) = 15;
    auto& gc = s.g.gc;
    gc.GamePitOuts(10, 2) = 7, gc.GamePitH(10, 2) = 3, gc.GamePitBB(10, 2) = 1, gc.GamePitSO(10, 2) = 2;
    gc.GamePitER(10, 2) = 2;

    s.g.gs.BatterSlot = 3;
    pl.SeasonG(3, 1) = 150, pl.SeasonAB(3, 1) = 500, pl.SeasonH(3, 1) = 150, pl.SeasonBB(3, 1) = 70;
    pl.SeasonSO(3, 1) = 90, pl.SeasonHR(3, 1) = 30, pl.SeasonRBI(3, 1) = 100;
    sim.SimG(3, 1) = 25, sim.SimBB(3, 1) = 10, sim.SimSO(3, 1) = 20, sim.SimRBI(3, 1) = 15;
    gc.GameAB(3, 1) = 3, gc.GameH(3, 1) = 1, gc.GameHR(3, 1) = 1, gc.GameBB(3, 1) = 1, gc.GameRBI(3, 1) = 2;
    s.hooks.SeasonToDate = [](Session&, int, int, int& ab, int& h, int& hr) { ab = 100, h = 30, hr = 5; };
}

TEST(PlayerPanels, LinesOfPitcherAndBatter) {
    Screen f;
    PanelFigures(f);
    auto& s = *f.s;
    s.prefs.StatsStem = "SEASON";
    ShowPlayerPanels(s);
    EXPECT_EQ(s.g.gs.ToDateAB, 103);
    EXPECT_EQ(s.g.gs.ToDateH, 31);
    EXPECT_EQ(s.g.gs.ToDateHR, 6);
    // 80x25: the pitcher panel at (17, 21), the batter's at (22, 22).
    EXPECT_EQ(f.Text(17, 21, 59), "       G Inn Hit  BB  SO  W  L  S   ERA");
    EXPECT_EQ(f.Text(18, 21, 59), ".DAT  30 200 180  60 150 12  9  0  3.45");
    EXPECT_EQ(f.Text(19, 21, 59), " Sim   9  52  43  11  32  4  2  1  2.92");
    EXPECT_EQ(f.Text(22, 22, 58), "       G  AB Hit  BB  SO  HR RBI  Avg");
    EXPECT_EQ(f.Text(23, 22, 58), ".DAT 150 500 150  70  90  30 100 .300");
    EXPECT_EQ(f.Text(24, 22, 58), " Sim  26 103  31  11  20   6  17 .301");
    EXPECT_EQ(f.con.Get(18, 21).attr, s.ui.ColorFieldDark);
    EXPECT_EQ(f.con.Get(18, 26).attr, s.ui.ColorPick);
}

TEST(PlayerPanels, NoStatisticsNoGamesAndNoInnings) {
    Screen f;
    PanelFigures(f);
    auto& s = *f.s;
    s.g.pl.SeasonG(3, 1) = 0;
    auto text = BatterPanelText(s, false);
    EXPECT_EQ(text.dat.substr(5, 3), "  -");
    EXPECT_TRUE(text.sim.empty());
    ShowPlayerPanels(s);
    EXPECT_EQ(s.g.gs.ToDateAB, 0);
    EXPECT_EQ(f.Text(24, 22, 58), std::string(37, ' '));

    s.prefs.StatsStem = "SEASON";
    s.stats.sim.SimPitIP(10, 2) = 0;
    s.g.gc.GamePitOuts(10, 2) = 0;
    text = PitcherPanelText(s, false);
    EXPECT_EQ(text.sim.substr(9, 3), "  0");
    EXPECT_EQ(text.sim.substr(34, 5), "99.99");
}

TEST(PlayerPanels, WideLayoutOnceWalksPassAThousand) {
    Screen f(30, 100);
    PanelFigures(f);
    auto& s = *f.s;
    s.prefs.StatsStem = "SEASON";
    s.stats.sim.SimPitBB(10, 2) = 1000;
    ShowPlayerPanels(s);
    EXPECT_EQ(s.ui.WidePitcherPanel, TrueValue);
    // The visitors bat: the home pitcher's panel at row 9 on the right, 46 wide.
    EXPECT_EQ(f.Text(9, 54, 99), "       G  Inn  Hit   BB   SO   W   L   S   ERA");
    EXPECT_EQ(f.Text(11, 54, 99), " Sim   9   52   43 1001   32   4   2   1  2.92");
    EXPECT_EQ(f.Text(9, 2, 38), "       G  AB Hit  BB  SO  HR RBI  Avg");
    s.stats.sim.SimPitBB(10, 2) = 0;
    ShowPlayerPanels(s);
    EXPECT_EQ(s.ui.WidePitcherPanel, TrueValue); // stays wide

    // A batter past 1,000 at-bats to date: the batter panel widens too.
    s.hooks.SeasonToDate = [](Session&, int, int, int& ab, int& h, int& hr) { ab = 1000, h = 300, hr = 40; };
    ShowPlayerPanels(s);
    EXPECT_EQ(s.ui.WideBatterPanel, TrueValue);
    EXPECT_EQ(f.Text(9, 2, 44), "        G   AB  Hit   BB   SO  HR  RBI  Avg");
    EXPECT_EQ(f.Text(11, 2, 44), " Sim   26 1003  301   11   20  41   17 .300");
}

TEST(PlayerPanels, LineupPanelsAndRedraw) {
    Screen f;
    auto& s = *f.s;
    s.g.k.PosAbbrev[1] = "P", s.g.k.PosAbbrev[2] = "C", s.g.k.PosAbbrev[9] = "RF";
    s.g.tm.TeamWLText[1] = "40-30";
    s.g.tm.NextBatter[1] = 2;
    s.g.pl.PlayerHand(2, 1) = "l";
    DrawPhotos(s);
    // Panels rows 13..23; names on row 11.
    EXPECT_EQ(f.Text(11, 4, 7), "Reds");
    EXPECT_EQ(f.Text(11, 65, 68), "Cubs");
    EXPECT_EQ(f.con.Get(13, 2).ch, 218);
    EXPECT_EQ(f.Text(14, 3, 17), "RF Pitch      R");
    EXPECT_EQ(f.Text(15, 3, 17), "C  Catcherman L");
    EXPECT_EQ(f.Text(14, 64, 78), "RF Pitch      R");
    EXPECT_EQ(f.con.Get(15, 3).attr, s.ui.ColorAnnouncer);
    EXPECT_EQ(f.con.Get(14, 3).attr, s.ui.ColorPanel);

    // A redraw in mid-inning leaves the frames and rewrites only the lines.
    f.con.Put(13, 5, 'X', static_cast<std::uint8_t>(s.ui.ColorPanel));
    s.g.pl.PlayerName(1, 1) = "Newman, Al";
    DrawPhotos(s);
    EXPECT_EQ(f.con.Get(13, 5).ch, 'X');
    EXPECT_EQ(f.Text(14, 3, 17), "RF Newman     R");
    // A long name is cut so that a blank still stands before the hand.
    s.g.pl.PlayerName(1, 1) = "Thorngrenwick, Vaughn";
    DrawPhotos(s);
    EXPECT_EQ(f.Text(14, 3, 17), "RF Thorngrenw R");
}

TEST(HomeRunBanner, BannerTimingAndName) {
    Screen f;
    auto& s = *f.s;
    s.g.gs.BatterSlot = 4;
    s.prefs.FireworksOption = "N";
    HomeRunBanner(s);
    EXPECT_EQ(f.clock.sleptMs, 2000 + 5 * 200 + 3000);
    EXPECT_EQ(f.Text(8, 17, 65), HomeRunBannerLines()[1]);
    EXPECT_EQ(f.con.Get(8, 20).attr, console::ColorAttr(12, 0));
    EXPECT_EQ(f.Text(20, 35, 50), "...by Sam Second");
    EXPECT_EQ(s.ui.CurrentFg, s.ui.ColorFieldFg);
    for (const auto& line : HomeRunBannerLines()) EXPECT_EQ(line.size(), 49u);

    // With fireworks: six bursts, each pausing 50 ms when its last draw is below 0.3.
    Screen g;
    g.s->prefs.FireworksOption = "Y";
    for (int b = 0; b < 6; ++b) g.s->rng.Script({0.5, 0.5, 0.5, b < 2 ? 0.1 : 0.9});
    HomeRunBanner(*g.s);
    EXPECT_EQ(g.clock.sleptMs, 6000 + 100);
}

TEST(HomeRunBanner, FireworksRingsAndEdges) {
    Screen f;
    auto& s = *f.s;
    s.rng.Script({0.0, 0.0, 0.0, 0.9}); // centre (4, 8), five rings, gray
    Fireworks(s, 1);
    EXPECT_EQ(f.con.Get(4, 8).ch, '*');
    EXPECT_EQ(f.con.Get(4, 8).attr, 7);
    EXPECT_EQ(f.con.Get(4, 10).ch, 250); // ring 1, radius 2
    EXPECT_EQ(f.con.Get(4, 13).ch, '*'); // ring 4, radius 5, colour 6
    EXPECT_EQ(f.con.Get(4, 13).attr, 6);
    EXPECT_EQ(f.con.Get(4, 14).ch, 15); // last ring, colour 5
    EXPECT_EQ(f.con.Get(4, 14).attr, 5);
    EXPECT_EQ(f.con.Get(4, 2).ch, 15);  // radius 6 to the left: column 2
    // Bright colours: 16 shows as 15 rather than black on blue.
    Screen g;
    g.s->prefs.FireworksColor = "C";
    g.s->rng.Script({0.5, 0.5, 0.0, 0.999, 0.9});
    Fireworks(*g.s, 1);
    EXPECT_EQ(g.con.Get(13, 42).attr, 15); // ring 1 of colour 16
}

// Over the park photo the game number and the schedule date show through
// holes 1 and 2 of row 7.
TEST(GameScreen, GameNumberAndDateShowThroughTheirHoles) {
    Screen f(44, 102);
    auto& s = *f.s;
    s.prefs.PopUpFlag = TrueValue;
    s.ui.GraphicsOn = TrueValue;
    s.shell.ScheduleInUse = TrueValue;
    s.shell.SimTotalGames = 1296;
    s.shell.SchGamesPlayed = 40;
    s.shell.SchDate = "20410412";
    ShowGameNofM(s);
    EXPECT_EQ(f.con.RowText(7, 2, 19), " Game: 41 of 1296 ");
    EXPECT_EQ(s.ui.TextHoleState[1], TrueValue);
    EXPECT_EQ(s.ui.TextHoleState[2], TrueValue);
    bool first = false, second = false;
    for (const std::string& c : s.ui.gfx.calls) {
        first = first || c == "GfxTextHole 1,2,7,19,7";
        second = second || c == "GfxTextHole 2,92,7,99,7";
    }
    EXPECT_TRUE(first && second);
}

TEST(GameScreen, NothingDrawnOrSleptWhenNotWatched) {
    for (int variant = 0; variant < 2; ++variant) {
        Screen f;
        PanelFigures(f);
        auto& s = *f.s;
        s.prefs.StatsStem = "SEASON";
        if (variant == 0) s.prefs.PopUpFlag = FalseValue;
        else s.prefs.Delay = 0; // both teams computer-managed
        f.Pattern();
        const auto before = f.con.RowText(18) + f.con.RowText(23) + f.con.RowText(12);
        ShowPlayerPanels(s);
        ShowHomeRun(s);
        EXPECT_EQ(f.con.RowText(18) + f.con.RowText(23) + f.con.RowText(12), before) << variant;
        EXPECT_EQ(f.clock.sleptMs, 0) << variant;
        EXPECT_EQ(s.g.gs.ToDateAB, 103) << variant; // the figures are still handed on
    }
}

// Through the game loop: a paced game draws the fielders and stops for the
// home-run banner; a shown quick game between computer managers draws none
// of it and never waits.
std::int64_t SleptInGame(test::GameFixture& f, int delay, bool flagHomeRun) {
    auto& s = *f.s;
    s.prefs.Delay = delay;
    s.prefs.PopUpFlag = TrueValue;
    s.prefs.FireworksOption = "N";
    s.loop.PlateAppearanceOverride = [&f, flagHomeRun](Session& ss) {
        f.Play(ss);
        if (flagHomeRun && ss.g.gs.ScoreNotation == "HR") ss.g.gs.HomeRunFlag = TrueValue;
    };
    f.Outs(3 * 17);
    f.script.push_back('H'); // walk-off home run in the ninth
    f.PlayGame();
    return f.clock.sleptMs;
}

TEST(GameScreen, GameLoopDrawsThePacedGameOnly) {
    {
        test::GameFixture plain, banner;
        const auto without = SleptInGame(plain, 1, false);
        EXPECT_GE(SleptInGame(banner, 1, true) - without, 2000 + 5 * 200 + 3000);
    }
    for (const int delay : {1, 0}) {
        test::GameFixture f;
        auto& s = *f.s;
        SleptInGame(f, delay, true);
        int row = 0, col = 0;
        DefCoordinates(s, 6, row, col, CurrentCamera(s));
        const std::string shortstop = s.g.pl.PlayerName(6, s.g.gs.id);
        if (delay == 1) {
            EXPECT_EQ(f.con.RowText(row, col, col + 7), shortstop) << "fielder drawn";
        } else {
            EXPECT_EQ(f.con.RowText(row, col, col + 7), std::string(8, ' '));
            EXPECT_EQ(f.clock.sleptMs, 0);
        }
    }
}

} // namespace
} // namespace krv::engine
