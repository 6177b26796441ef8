#include "engine/team_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/arithmetic.h"
#include "engine/league_avg.h"
#include "engine/team_fixture.h"

namespace krv::engine {
namespace {

using test::Bat;
using test::Pit;
using test::TeamBuilder;
namespace fs = std::filesystem;

class TeamFileTest : public ::testing::Test {
protected:
    TeamFileTest() : tmp(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    TeamLoadResult Load(const std::vector<std::string>& lines, int team = 1, const std::string& file = "OTTERS") {
        tmp.Write(file + ".DAT", lines);
        g->tm.TeamFile[team] = file;
        return LoadTeamFile(*g, *lg, Settings(), team);
    }
    TeamLoadResult Load(const TeamBuilder& b, int team = 1) { return Load(b.Lines(), team); }
    TeamLoadSettings Settings() const { return {tmp.Path(), "", tmp.Path()}; }

    test::TempDir tmp;
    std::unique_ptr<GameTables> g = std::make_unique<GameTables>();
    std::unique_ptr<LeagueData> lg = std::make_unique<LeagueData>();
};

TEST_F(TeamFileTest, StoresHeaderAndPlayerColumns) {
    TeamBuilder b;
    b.header = test::Header("a", "w", "2026", "26 Otters");
    b.lineup[0] = Bat{8, "Abbot, Cy", 0, 0, 0, 0, 0, 12, 3, 1, "L", 4, 9, 2, 30, {{28, '8'}, {5, '7'}}, "B"};
    b.staff[0].bab = 61, b.staff[0].bh = 13, b.staff[0].bhr = 12, b.staff[0].bbb = 4, b.staff[0].bso = 25;
    const TeamLoadResult r = Load(b);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.warning, "");
    const TeamTables& tm = g->tm;
    EXPECT_EQ(tm.LeagueLetter[1], "A");
    EXPECT_EQ(tm.TeamCol10[1], "W");
    EXPECT_EQ(tm.TeamCentury[1], "20");
    EXPECT_EQ(tm.TeamYear[1], "2026");
    EXPECT_EQ(tm.TeamName[1], "26 Otters   ");
    EXPECT_EQ(tm.LastPitcherSlot[1], 20);
    EXPECT_EQ(tm.TeamWLText[1], "50-40");

    const PlayerTables& pl = g->pl;
    EXPECT_EQ(pl.PlayerName(1, 1), "Abbot, Cy");
    EXPECT_EQ(pl.RosterName(1, 1), "Abbot, Cy");
    EXPECT_EQ(pl.SeasonAB(1, 1), 1); // 0 at-bats are stored as 1
    EXPECT_EQ(pl.SeasonBB(1, 1), 12);
    EXPECT_EQ(pl.PlayerGrade(1, 1), "B");
    EXPECT_EQ(pl.PlayerHand(1, 1), "L");
    EXPECT_EQ(pl.RosterHand(1, 1), "L");
    EXPECT_EQ(pl.SeasonE(1, 1), 4);
    EXPECT_EQ(pl.SeasonSB(1, 1), 9);
    EXPECT_EQ(pl.SeasonCS(1, 1), 2);
    EXPECT_EQ(pl.SeasonG(1, 1), 30);
    EXPECT_EQ(pl.PosCode(1, 1), 8);
    EXPECT_EQ(pl.PrimaryPos(1, 1), 8);
    EXPECT_EQ(pl.PosCodeList(1, 1, 1), 8);
    EXPECT_EQ(pl.PosGames(1, 1, 2), 5);
    EXPECT_EQ(pl.PosCodeList(1, 1, 2), 7);
    EXPECT_EQ(pl.PosCode(6, 1), 10);
    EXPECT_EQ(pl.LineupRef(14, 1), 14);

    // A pitcher: innings, ERA x 100, losses and saves in the batter columns,
    // games started as the first listed position, and his own batting line.
    EXPECT_EQ(pl.PlayerName(10, 1), "Quist, Amos");
    EXPECT_EQ(pl.SeasonAB(10, 1), 180);
    EXPECT_EQ(pl.SeasonRBI(10, 1), 350);
    EXPECT_EQ(pl.PosGames(10, 1, 1), 32);
    EXPECT_EQ(pl.PosCodeList(10, 1, 1), 0);
    EXPECT_EQ(pl.PlayerCol81(10, 1), "C");
    EXPECT_EQ(pl.PitBatAB(10, 1), 61);
    EXPECT_EQ(pl.PitBatH(10, 1), 13);
    EXPECT_EQ(pl.PitBatHR(10, 1), 12);
    EXPECT_EQ(pl.PitBatBB(10, 1), 4);
    EXPECT_EQ(pl.PitBatSO(10, 1), 25);
    // The batting line shares the columns of the later listed positions:
    // the home runs "13" must not read as a first baseman with 12 games.
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(pl.PosCodeList(10, 1, k), 0) << k;
    EXPECT_EQ(pl.PlayerName(21, 1), "Baxter, Lon");
    EXPECT_EQ(pl.PlayerName(24, 1), "");
}

// One case per line of the file that changes what the loader does.
struct LineCase {
    const char* what;
    std::function<void(TeamBuilder&)> edit;
    std::function<void(const GameTables&, const LeagueData&)> check;
};

TEST_F(TeamFileTest, LinesAndTheirEffects) {
    const LineCase cases[] = {
        {"header without ER: errors column is a defence value",
         [](TeamBuilder& b) { b.header = test::Header("A", "E", "2026", "26 Otters", "   SB CS"); },
         [](const GameTables& g, const LeagueData&) {
             EXPECT_EQ(g.tm.ErrColumn[1], FalseValue);
             EXPECT_EQ(g.tm.SBColumns[1], -1);
         }},
        {"ER and SB without CS",
         [](TeamBuilder& b) { b.header = test::Header("A", "E", "2026", "26 Otters", "er sb   "); },
         [](const GameTables& g, const LeagueData&) {
             EXPECT_EQ(g.tm.ErrColumn[1], TrueValue);
             EXPECT_EQ(g.tm.SBColumns[1], 1);
         }},
        {"no stolen-base flags: speed from columns 66-67, steals cleared",
         [](TeamBuilder& b) {
             b.header = test::Header("A", "E", "2026", "26 Otters", "ER      ");
             b.lineup[0].sb = 12; // columns 66-67 read "12"
             b.lineup[1].sb = 0;
         },
         [](const GameTables& g, const LeagueData&) {
             EXPECT_EQ(g.tm.SBColumns[1], 0);
             EXPECT_EQ(g.pl.SpeedRating(1, 1), 12); // a two-digit value is kept
             EXPECT_EQ(g.pl.SpeedRating(2, 1), 1);  // below 1 raised to 1
             EXPECT_EQ(g.pl.SeasonSB(1, 1), 0);
             EXPECT_EQ(g.pl.SeasonCS(1, 1), 0);
         }},
        {"a 1 among a bench player's positions is removed, a bench pitcher plays right",
         [](TeamBuilder& b) {
             b.bench[2].listed = {{30, '7'}, {12, '1'}, {0, '3'}, {8, 'D'}};
             b.bench.push_back(Bat{1, "Elm, Ollie"});
         },
         [](const GameTables& g, const LeagueData&) {
             EXPECT_EQ(g.pl.PosCodeList(23, 1, 1), 7);
             EXPECT_EQ(g.pl.PosCodeList(23, 1, 2), 0); // games 0: no position
             EXPECT_EQ(g.pl.PosCodeList(23, 1, 3), 10);
             EXPECT_EQ(g.pl.PosGames(23, 1, 3), 8);
             EXPECT_EQ(g.pl.PosCodeList(23, 1, 4), 0);
             EXPECT_EQ(g.pl.PosGames(23, 1, 4), 0);
             EXPECT_EQ(g.pl.PosCode(24, 1), 9);
         }},
        {"option line keys",
         [](TeamBuilder& b) { b.options = {"* dh=n , gen=f,\"WL=1,2\",logo=nofile.bmp, PE=110,COL=yellow,XYZ"}; },
         [](const GameTables& g, const LeagueData& lg) {
             EXPECT_EQ(g.tm.TeamDHKey[1], 1);
             EXPECT_EQ(g.tm.FemaleTeam[1], TrueValue);
             EXPECT_EQ(g.tm.TeamWLText[1], "1,2");
             EXPECT_EQ(g.tm.TeamLogoFile[1], ""); // the picture does not exist
             EXPECT_FLOAT_EQ(lg.ParkNum1[1], 1.08f);
             EXPECT_FLOAT_EQ(lg.ParkNum2[1], 1.08f);
             EXPECT_EQ(g.tm.TeamColor[1], 0 + 16 * 14);
         }},
        {"DH=Y, park numbers shrunk and clamped, colour by number",
         [](TeamBuilder& b) { b.options = {"*DH=Y,PE=900/95,COL=4"}; },
         [](const GameTables& g, const LeagueData& lg) {
             EXPECT_EQ(g.tm.TeamDHKey[1], -1);
             EXPECT_FLOAT_EQ(lg.ParkNum1[1], 5.0f);
             EXPECT_FLOAT_EQ(lg.ParkNum2[1], 0.96f);
             EXPECT_EQ(g.tm.TeamColor[1], 15 + 16 * 4);
         }},
        {"## ends the file",
         [](TeamBuilder& b) {
             b.options = {"##", "*DH=Y,COL=RED", "garbage line that would not read"};
         },
         [](const GameTables& g, const LeagueData&) {
             EXPECT_EQ(g.tm.TeamDHKey[1], 0);
             EXPECT_EQ(g.tm.TeamColor[1], 0);
         }},
        {"comments and empty lines take no slot; a * line among the batters is ignored",
         [](TeamBuilder& b) {
             b.header += "\n; comment\n\n*WL=IGNORED";
         },
         [](const GameTables& g, const LeagueData&) {
             EXPECT_EQ(g.pl.PlayerName(1, 1), "Abbot, Cy");
             EXPECT_EQ(g.tm.LastPitcherSlot[1], 20);
             EXPECT_EQ(g.tm.TeamWLText[1], "50-40");
         }},
        {"the first * line after the staff closes it even with options on it",
         [](TeamBuilder& b) { b.options = {}; },
         [](const GameTables& g, const LeagueData&) { EXPECT_EQ(g.tm.TeamWLText[1], ""); }},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        g = std::make_unique<GameTables>();
        lg = std::make_unique<LeagueData>();
        TeamBuilder b;
        c.edit(b);
        // Lines may carry embedded line breaks: split them.
        std::vector<std::string> lines;
        for (const std::string& l : b.Lines()) {
            std::size_t from = 0, nl;
            while ((nl = l.find('\n', from)) != std::string::npos) {
                lines.push_back(l.substr(from, nl - from));
                from = nl + 1;
            }
            lines.push_back(l.substr(from));
        }
        const TeamLoadResult r = Load(lines);
        ASSERT_TRUE(r.ok) << r.error;
        c.check(*g, *lg);
    }
}

TEST_F(TeamFileTest, StaffWithOptionsOnItsClosingLine) {
    TeamBuilder b;
    b.options = {};
    auto lines = b.Lines();
    // Replace the plain staff line with one carrying options.
    for (auto& l : lines)
        if (l == "*") l = "*WL=1-1";
    lines.push_back("*WL=2-2");
    ASSERT_TRUE(Load(lines).ok);
    EXPECT_EQ(g->tm.LastPitcherSlot[1], 20);
    EXPECT_EQ(g->tm.TeamWLText[1], "2-2");
}

TEST_F(TeamFileTest, LinesAfterSlot51AreIgnored) {
    TeamBuilder b;
    for (int i = 0; i < 40; ++i) b.bench.push_back(Bat{7, "Long, Line" + std::to_string(i)});
    const TeamLoadResult r = Load(b);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(g->tm.LastPitcherSlot[1], 20);
    EXPECT_EQ(g->pl.PlayerName(51, 1), "Long, Line27");
}

TEST_F(TeamFileTest, TeamSummaries) {
    TeamBuilder b;
    ASSERT_TRUE(Load(b).ok);
    const TeamTables& tm = g->tm;
    // 5 x 32 + 6 x 60 games over 160 starts.
    EXPECT_EQ(tm.RotationMode[1], TrueValue);
    EXPECT_EQ(tm.HasSaves[1], TrueValue);
    EXPECT_FLOAT_EQ(tm.PitchFactor[1], 520.0f / 160.0f);
    EXPECT_EQ(tm.PitcherHRKnown[1], TrueValue);
    EXPECT_EQ(tm.NoReliefFromLineup[1], FalseValue);

    TeamBuilder n;
    for (auto& p : n.staff) p.gs = 0, p.sv = 0, p.hr = 0;
    ASSERT_TRUE(Load(n, 2).ok);
    EXPECT_EQ(tm.RotationMode[2], FalseValue);
    EXPECT_EQ(tm.HasSaves[2], FalseValue);
    EXPECT_FLOAT_EQ(tm.PitchFactor[2], 2.5f);
    EXPECT_EQ(tm.PitcherHRKnown[2], FalseValue);
}

// Speed ratings worked by hand:
//  A = 20((SB+3)/(SB+cs+7) - .4), B = sqrt((SB+cs)/onbase)/.07,
//  C = 3B/(AB-HR-SO)/.02 (at most 11), rating = round((10A+10B+6C)/26).
TEST_F(TeamFileTest, SpeedRatingsWorkedByHand) {
    TeamBuilder b;
    // onbase 160: A 6.375, B 5.647, C 0.688 -> 4.78 -> 5
    b.lineup[0] = Bat{8, "Abbot, Cy", 550, 150, 30, 6, 14, 60, 100, 50, "R", 5, 20, 5, 150};
    // onbase 205: A 8.364, B 8.348, C 1.161 -> 6.70 -> 7
    b.lineup[1] = Bat{6, "Brand, Dell", 600, 170, 20, 12, 3, 70, 80, 40, "R", 5, 60, 10, 150};
    // no steals: A 0.571 -> 0.22 -> 1 (clamped)
    b.lineup[2] = Bat{9, "Coyle, Ezra", 500, 120, 20, 0, 20, 40, 120, 70, "R", 5, 0, 0, 150};
    // strike-outs equal at-bats: the triples term is 0 -> (20 + 78.25) / 26 -> 4
    b.lineup[3] = Bat{3, "Dunmore, Fitz", 12, 1, 0, 1, 0, 10, 12, 0, "R", 5, 2, 1, 20};
    ASSERT_TRUE(Load(b).ok);
    EXPECT_EQ(g->pl.SpeedRating(1, 1), 5);
    EXPECT_EQ(g->pl.SpeedRating(2, 1), 7);
    EXPECT_EQ(g->pl.SpeedRating(3, 1), 1);
    EXPECT_EQ(g->pl.SpeedRating(4, 1), 4);
    EXPECT_EQ(g->pl.SpeedRating(10, 1), 0); // pitchers get none
    EXPECT_GE(g->pl.SpeedRating(6, 1), 1);
    float sum = 0;
    int n = 0;
    for (int s = 1; s <= 23; ++s)
        if (g->pl.PosCode(s, 1) > 1) sum += static_cast<float>(g->pl.SpeedRating(s, 1)), ++n;
    EXPECT_EQ(n, 12);
    EXPECT_FLOAT_EQ(g->tm.TeamAvgSpeed[1], sum / 12);
}

TEST_F(TeamFileTest, WithoutCaughtStealingDataUsesASharesOfSteals) {
    TeamBuilder b;
    for (auto& p : b.lineup) p.cs = 0;
    b.bench[0].cs = 9; // bench players do not count as caught-stealing data
    // SB 30, cs = round(0.27 x 30) = 8: A 6.667, B 6.962, C 0.688 -> 5.40 -> 5
    // (with cs 0 it would be 6.32 -> 6)
    b.lineup[0] = Bat{8, "Abbot, Cy", 550, 150, 30, 6, 14, 60, 100, 50, "R", 5, 30, 0, 150};
    ASSERT_TRUE(Load(b).ok);
    EXPECT_EQ(g->pl.SpeedRating(1, 1), 5);
}

TEST_F(TeamFileTest, SharedSurnamesTwoWayPlayersAndTheLineupWarning) {
    TeamBuilder b;
    b.bench[1].name = "Quist, Moe";     // shares the surname of the pitcher Quist, Amos
    b.bench[2].name = "Rudd, Bo";       // the pitcher Rudd, Bo also plays the field
    b.lineup[5].pos = 7;                // no DH and no pitcher in the batting order
    const TeamLoadResult r = Load(b);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(g->pl.SharedSurname(10, 1), TrueValue);
    EXPECT_EQ(g->pl.SharedSurname(22, 1), TrueValue);
    EXPECT_EQ(g->pl.SharedSurname(1, 1), FalseValue);
    EXPECT_EQ(g->tm.NoReliefFromLineup[1], TrueValue);
    EXPECT_NE(r.warning.find("|No pitcher or DH in Lineup|"), std::string::npos);
    EXPECT_EQ(r.warning.rfind("Team Data-File: " + tmp.Path() + "OTTERS.DAT|", 0), 0u);
}

TEST_F(TeamFileTest, ACachedFileIsReadAgainWhenItsSizeOrTimeChanges) {
    TeamFileCache cache;
    const fs::path file = tmp.dir / "OTTERS.DAT";
    g->tm.TeamFile[1] = "OTTERS";
    auto benchName = [&](const std::string& name) {
        TeamBuilder b;
        b.bench[1].name = name;
        tmp.Write("OTTERS.DAT", b.Lines());
    };
    auto loaded = [&]() -> std::string {
        const TeamLoadResult r = LoadTeamFile(*g, *lg, Settings(), 1, &cache);
        return r.ok ? g->pl.RosterName(22, 1) : "error: " + r.error;
    };
    benchName("Quist, Moe");
    ASSERT_EQ(loaded(), "Quist, Moe");
    const auto stamp = fs::last_write_time(file);

    // The same size and time: the parse of the first read answers.
    benchName("Quist, Max");
    fs::last_write_time(file, stamp);
    EXPECT_EQ(loaded(), "Quist, Moe");
    // Another time, or another size: the file is read again.
    fs::last_write_time(file, stamp + std::chrono::seconds(1));
    EXPECT_EQ(loaded(), "Quist, Max");
    benchName("Quist, Maxwell");
    EXPECT_EQ(loaded(), "Quist, Maxwell");
    // A damaged file is reported every time it is asked for, and a mended one loads.
    TeamBuilder bad;
    bad.lineup[0].pos = 11;
    tmp.Write("OTTERS.DAT", bad.Lines());
    EXPECT_NE(loaded().find("|This team cannot be used."), std::string::npos);
    EXPECT_NE(loaded().find("|This team cannot be used."), std::string::npos);
    benchName("Quist, Moe");
    EXPECT_EQ(loaded(), "Quist, Moe");
}

// What is worked out once per parse (the options' fields and the park
// numbers of "PE=", the two-way player) follows the file when it changes on
// disk.
TEST_F(TeamFileTest, WhatIsWorkedOutOncePerParseFollowsAChangedFile) {
    TeamFileCache cache;
    g->tm.TeamFile[1] = "OTTERS";
    auto write = [&](const std::string& benchName, const std::string& options) {
        TeamBuilder b;
        b.bench[2].name = benchName;
        b.options = {"*" + options};
        tmp.Write("OTTERS.DAT", b.Lines());
        fs::last_write_time(tmp.dir / "OTTERS.DAT", fs::file_time_type::clock::now() + std::chrono::seconds(5));
        ASSERT_TRUE(LoadTeamFile(*g, *lg, Settings(), 1, &cache).ok);
    };
    write("Quist, Moe", "COL=BLUE,PE=110/95");
    EXPECT_EQ(g->tm.NoReliefFromLineup[1], FalseValue);
    EXPECT_EQ(g->tm.TeamColor[1], 15 + 16 * 1);
    EXPECT_FLOAT_EQ(lg->ParkNum1[1], 1.08f);
    EXPECT_FLOAT_EQ(lg->ParkNum2[1], 0.96f);
    write("Rudd, Bo", "COL=4,PE=125"); // the pitcher Rudd, Bo now also plays the field
    EXPECT_EQ(g->tm.NoReliefFromLineup[1], TrueValue);
    EXPECT_EQ(g->tm.TeamColor[1], 15 + 16 * 4);
    EXPECT_FLOAT_EQ(lg->ParkNum1[1], 1.2f);
    EXPECT_FLOAT_EQ(lg->ParkNum2[1], 1.2f);
    write("Quist, Moe", "COL=15");
    EXPECT_EQ(g->tm.NoReliefFromLineup[1], FalseValue);
    EXPECT_EQ(g->tm.TeamColor[1], 0 + 16 * 15);
    EXPECT_EQ(lg->ParkNum1[1], 0.0f); // no "PE=": no park numbers
    EXPECT_EQ(lg->ParkNum2[1], 0.0f);
}

// Every cell of team it's rows that a load may write, with the team
// summaries, as text: two loads that leave the same cells print the same.
std::string TeamCells(const GameTables& g, int it) {
    const PlayerTables& pl = g.pl;
    const TeamTables& tm = g.tm;
    std::string out;
    auto add = [&out](const auto& v) {
        out += v;
        out += ',';
    };
    auto num = [&add](auto v) { add(std::to_string(v)); };
    for (int s = 0; s <= MaxPlayerSlot; ++s) {
        for (const auto* t : {&pl.PlayerName, &pl.RosterName, &pl.PlayerCol5, &pl.PlayerHand, &pl.RosterHand,
                              &pl.PlayerCol81, &pl.PlayerGrade})
            add((*t)(s, it));
        for (const auto* t : {&pl.PosCode, &pl.PrimaryPos, &pl.LineupRef, &pl.SeasonAB, &pl.SeasonH, &pl.Season2B,
                              &pl.Season3B, &pl.SeasonHR, &pl.SeasonBB, &pl.SeasonSO, &pl.SeasonRBI, &pl.SeasonE,
                              &pl.SeasonSB, &pl.SeasonCS, &pl.SeasonG, &pl.SpeedRating, &pl.SharedSurname})
            num((*t)(s, it));
        for (int k = 0; k <= 4; ++k) num(pl.PosGames(s, it, k)), num(pl.PosCodeList(s, it, k));
        if (s >= FirstPitcherSlot && s <= MaxPitcherSlot)
            for (const auto* t : {&pl.PitBatAB, &pl.PitBatH, &pl.PitBatHR, &pl.PitBatBB, &pl.PitBatSO})
                num((*t)(s, it));
        out += '\n';
    }
    for (const auto* t : {&tm.LastPitcherSlot, &tm.PitcherHRKnown, &tm.RotationMode, &tm.HasSaves,
                          &tm.NoReliefFromLineup, &tm.SBColumns})
        num((*t)[it]);
    for (const auto* t : {&tm.PitchFactor, &tm.TeamAvgSpeed}) num((*t)[it]);
    return out;
}

// Every cell of team it's player rows set to a mark a load never writes.
void MarkRows(GameTables& g, int it) {
    PlayerTables& pl = g.pl;
    for (int s = 0; s <= MaxPlayerSlot; ++s) {
        for (auto* t : {&pl.PlayerName, &pl.RosterName, &pl.PlayerCol5, &pl.PlayerHand, &pl.RosterHand,
                        &pl.PlayerCol81, &pl.PlayerGrade})
            (*t)(s, it) = "old";
        for (auto* t : {&pl.PosCode, &pl.PrimaryPos, &pl.LineupRef, &pl.SeasonAB, &pl.SeasonH, &pl.Season2B,
                        &pl.Season3B, &pl.SeasonHR, &pl.SeasonBB, &pl.SeasonSO, &pl.SeasonRBI, &pl.SeasonE,
                        &pl.SeasonSB, &pl.SeasonCS, &pl.SeasonG, &pl.SpeedRating, &pl.SharedSurname})
            (*t)(s, it) = 77;
        for (int k = 0; k <= 4; ++k) pl.PosGames(s, it, k) = pl.PosCodeList(s, it, k) = 77;
        if (s >= FirstPitcherSlot && s <= MaxPitcherSlot)
            for (auto* t : {&pl.PitBatAB, &pl.PitBatH, &pl.PitBatHR, &pl.PitBatBB, &pl.PitBatSO}) (*t)(s, it) = 77;
    }
}

// A load without the game set-up before it (a game started from the menu)
// writes the cells of the file's players and leaves every other cell as it
// was: the slots past the file's players, the pitchers' speed ratings, the
// batting lines of the slots outside the staff, slot 0, the other team.
TEST_F(TeamFileTest, ALoadWritesTheCellsOfTheFilesPlayersOnly) {
    TeamBuilder b;
    b.lineup[5].pos = 1; // a pitcher bats sixth: he gets no speed rating
    MarkRows(*g, 1);
    MarkRows(*g, 2);
    const std::string otherTeam = TeamCells(*g, 2);
    ASSERT_TRUE(Load(b).ok);
    const PlayerTables& pl = g->pl;
    EXPECT_EQ(TeamCells(*g, 2), otherTeam);
    for (int s : {0, 24, 35, 51}) {
        EXPECT_EQ(pl.PlayerName(s, 1), "old") << s;
        EXPECT_EQ(pl.PlayerCol81(s, 1), "old") << s;
        EXPECT_EQ(pl.SeasonAB(s, 1), 77) << s;
        EXPECT_EQ(pl.PosCode(s, 1), 77) << s;
        EXPECT_EQ(pl.PosGames(s, 1, 4), 77) << s;
        EXPECT_EQ(pl.SpeedRating(s, 1), 77) << s;
    }
    EXPECT_EQ(pl.PosGames(1, 1, 0), 77); // listed positions count from 1
    for (int s : {6, 10, 20}) EXPECT_EQ(pl.SpeedRating(s, 1), 77) << s;
    for (int s : {5, 21, 23}) EXPECT_NE(pl.SpeedRating(s, 1), 77) << s;
    for (int s : {10, 20}) EXPECT_EQ(pl.PitBatAB(s, 1), 0) << s;
    for (int s : {21, 23, 24, 35}) EXPECT_EQ(pl.PitBatSO(s, 1), 77) << s;
    // The shared-surname marks start again for every slot.
    for (int s : {0, 1, 23, 24, 51}) EXPECT_EQ(pl.SharedSurname(s, 1), FalseValue) << s;
    EXPECT_EQ(pl.PlayerName(23, 1), "Dorn, Ned");
    EXPECT_EQ(pl.LineupRef(23, 1), 23);
}

// A parse kept in the cache loads into either team, over any earlier team,
// exactly as a fresh read of the file; a changed file replaces it.
TEST_F(TeamFileTest, ACachedLoadLeavesTheCellsOfAFreshRead) {
    TeamBuilder big;
    big.bench.push_back(Bat{9, "Eames, Obe", 90, 20, 3, 2, 1, 7, 25, 4, "L", 2, 14, 2, 60, {{40, '9'}, {8, '3'}}});
    big.bench.push_back(Bat{1, "Rudd, Bo"}); // a two-way player, as a position player past the staff
    big.staff[2].bab = 40, big.staff[2].bh = 9;
    TeamBuilder small;
    small.staff.resize(7);
    small.bench.resize(1);
    small.header = test::Header("N", "W", "2026", "26 Owls", "ER      "); // no stolen-base data
    tmp.Write("BIG.DAT", big.Lines());
    tmp.Write("SMALL.DAT", small.Lines());
    auto fresh = [&](const std::string& file, int it) {
        GameTables alone;
        LeagueData lgAlone;
        alone.tm.TeamFile[it] = file;
        EXPECT_TRUE(LoadTeamFile(alone, lgAlone, Settings(), it).ok);
        return TeamCells(alone, it);
    };
    TeamFileCache cache;
    auto cached = [&](const std::string& file, int it) {
        ResetGameTables(*g);
        ResetTeamSetUp(*g, *lg);
        g->tm.TeamFile[it] = file;
        EXPECT_TRUE(LoadTeamFile(*g, *lg, Settings(), it, &cache).ok);
        return TeamCells(*g, it);
    };
    for (int round = 0; round < 2; ++round) { // the first round parses, the second finds the cache
        EXPECT_EQ(cached("BIG", 1), fresh("BIG", 1)) << round;
        EXPECT_EQ(cached("SMALL", 1), fresh("SMALL", 1)) << round;
        EXPECT_EQ(cached("BIG", 2), fresh("BIG", 2)) << round;
        EXPECT_EQ(cached("SMALL", 2), fresh("SMALL", 2)) << round;
    }
    EXPECT_EQ(g->tm.SBColumns[2], 0);
    EXPECT_EQ(g->pl.SeasonSB(1, 2), 0);   // the steals columns hold the rating
    EXPECT_EQ(g->pl.SpeedRating(1, 2), 5); // columns 66-67 of " 5"
    EXPECT_NE(cached("BIG", 1), cached("SMALL", 1));

    // The file changes on disk: speed, staff and batting figures follow it.
    big.lineup[0].sb = 60;
    big.staff[0].gs = 0;
    big.staff[1].hr = 0;
    big.staff[2].bab = 70;
    tmp.Write("BIG.DAT", big.Lines());
    fs::last_write_time(tmp.dir / "BIG.DAT", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(cached("BIG", 2), fresh("BIG", 2));
    EXPECT_EQ(g->pl.SeasonSB(1, 2), 60);
    EXPECT_EQ(g->pl.PitBatAB(12, 2), 70);
    EXPECT_FLOAT_EQ(g->tm.PitchFactor[2], 520.0f / 128.0f);
}

// A load over an earlier team, without the table reset of the game set-up
// (a game started from the menu), leaves no fielding percentage of the
// earlier team's players kept.
TEST_F(TeamFileTest, ALoadOverAnotherTeamKeepsNoFieldingPercentage) {
    TeamBuilder first, second;
    for (std::size_t k = 0; k < second.lineup.size(); ++k) {
        second.lineup[k].e = 20 + static_cast<int>(k);
        second.lineup[k].listed = {{90, '6'}, {50, '4'}};
    }
    g->gs.id = 1;
    ASSERT_TRUE(Load(first).ok);
    std::vector<float> before;
    for (int slot = 1; slot <= 9; ++slot) before.push_back(FieldingPct(*g, slot));
    ASSERT_TRUE(Load(second.Lines(), 1, "OWLS").ok);
    GameTables alone;
    LeagueData lgAlone;
    alone.gs.id = 1;
    alone.tm.TeamFile[1] = "OWLS";
    ASSERT_TRUE(LoadTeamFile(alone, lgAlone, Settings(), 1).ok);
    for (int slot = 1; slot <= 9; ++slot) {
        EXPECT_EQ(FloatBits(FieldingPct(*g, slot)), FloatBits(FieldingPct(alone, slot))) << slot;
        if (g->pl.PosCode(slot, 1) != 1) {
            EXPECT_NE(FieldingPct(*g, slot), before[slot - 1]) << slot;
        }
    }
}

TEST_F(TeamFileTest, HomeColourEqualToTheVisitorsTurnsTheVisitorsBlackOnGrey) {
    TeamBuilder v, h;
    v.options = {"*COL=BLUE"};
    h.options = {"*COL=BLUE"};
    ASSERT_TRUE(Load(v, 1).ok);
    ASSERT_TRUE(Load(h, 2).ok);
    EXPECT_EQ(g->tm.TeamColor[2], 15 + 16 * 1);
    EXPECT_EQ(g->tm.TeamColor[1], 0 + 16 * 7);
    EXPECT_FLOAT_EQ(lg->GamePark1, 0.0f);
}

TEST_F(TeamFileTest, ParkFactorsOfTwoLoadedTeams) {
    std::vector<std::string> warnings;
    std::string line = "2026A";
    line = test::At(line, 11, " 21000  20000   4000    400   2600   8000  20000     14");
    ASSERT_TRUE(AddLeagueAverageLine(*lg, line, warnings));
    TeamBuilder v, h;
    v.options = {"*PE=110"};
    h.options = {"*PE=110/100"};
    ASSERT_TRUE(Load(v, 1).ok);
    ASSERT_TRUE(Load(h, 2).ok);
    EXPECT_EQ(lg->LeagueTeams[1], 14);
    ComputeTeamFactors(*g, *lg);
    // 110 shrinks to 1.08: 2 / (1.08 + 12.92 / 13) x 1.08 - 1
    EXPECT_NEAR(g->tm.ParkFactor1[1], 0.041542f, 1e-5f);
    EXPECT_NEAR(g->tm.ParkFactor1[2], 0.041542f, 1e-5f);
    EXPECT_NEAR(g->tm.ParkFactor2[1], 2.0f / (1.08f + 12.92f / 13.0f) - 1.0f, 1e-5f);
    EXPECT_NEAR(g->tm.ParkFactor2[2], 0.0f, 1e-6f);

    // A new home team without "PE=": the park of the game is gone too.
    ResetParkTables(*g, *lg);
    ASSERT_TRUE(Load(v, 1).ok);
    h.options = {};
    ASSERT_TRUE(Load(h, 2).ok);
    ComputeTeamFactors(*g, *lg);
    EXPECT_EQ(g->tm.ParkFactor1[1], 0.0f);
}

TEST_F(TeamFileTest, LogoAndBackgroundPicturesMustExist) {
    tmp.Write("OTTER.BMP", {"x"});
    tmp.Write("PARK.JPG", {"x"});
    TeamBuilder b;
    b.options = {"*LOGO=otter.bmp,PH=park.jpg"};
    ASSERT_TRUE(Load(b, 1).ok);
    EXPECT_EQ(g->tm.TeamLogoFile[1], "OTTER.BMP");
    EXPECT_EQ(g->tm.BackgroundPhoto, ""); // only the home team's picture counts
    b.options = {"*LOGO=..\\OTTER.BMP,PH=park.jpg"};
    ASSERT_TRUE(Load(b, 2).ok);
    EXPECT_EQ(g->tm.TeamLogoFile[2], ""); // a name outside the folder is refused
    EXPECT_EQ(g->tm.BackgroundPhoto, "PARK.JPG");
}

TEST_F(TeamFileTest, ACenturyBefore1900Loads) {
    TeamBuilder b;
    b.header = test::Header("N", " ", "1884", "84 Grays");
    ASSERT_TRUE(Load(b).ok);
    EXPECT_EQ(g->tm.TeamCentury[1], "18");
    EXPECT_EQ(g->tm.TeamYear[1], "1884");
}

struct BadCase {
    const char* what;
    std::function<void(TeamBuilder&)> edit;
    int line; // of the file as the builder writes it (comment line 1, header 2)
    const char* words;
};

TEST_F(TeamFileTest, BadLinesNameTheFileAndLineAndTheTeamIsNotUsed) {
    const BadCase cases[] = {
        {"position 11", [](TeamBuilder& b) { b.lineup[2].pos = 11; }, 5, "position 11 is outside 1..10"},
        {"position -1", [](TeamBuilder& b) { b.bench[0].pos = -1; }, 24, "negative position (-1) in columns 7-8"},
        {"negative hits", [](TeamBuilder& b) { b.lineup[1].h = -5; }, 4, "negative hits (-5) in columns 32-34"},
        {"negative innings", [](TeamBuilder& b) { b.staff[2].ip = -9; }, 14, "negative innings pitched (-9)"},
        {"more hits than at-bats", [](TeamBuilder& b) { b.lineup[0].h = 501; }, 3, "hits (501) exceed at-bats (500)"},
        {"more extra-base hits than hits", [](TeamBuilder& b) { b.bench[1].hr = 40; }, 25,
         "doubles, triples and home runs (46) exceed hits (30)"},
        {"more starts than games", [](TeamBuilder& b) { b.staff[0].gs = 40; }, 12, "games started (40) exceed games (32)"},
        {"more games at a position than games",
         [](TeamBuilder& b) { b.lineup[4].listed = {{150, '7'}}; }, 7, "games at a listed position (150) exceed games (140)"},
        {"a line cut short", [](TeamBuilder& b) { b.header += "\n" + test::BatterLine(Bat{5, "Cut, Al"}).substr(0, 50); }, 3,
         "the player line is cut short (50 characters"},
        {"letters in the hits", [](TeamBuilder& b) { b.header += "\n" + test::At(test::BatterLine(Bat{5, "Odd, Al"}), 32, "1O5"); }, 3,
         "unreadable hits \"1O5\" in columns 32-34"},
        {"a listed position that is no position",
         [](TeamBuilder& b) { b.lineup[0].listed = {{20, '8'}, {4, 'Q'}}; }, 3, "column 86"},
        {"27 pitchers",
         [](TeamBuilder& b) {
             while (b.staff.size() < 27) b.staff.push_back(Pit{"Extra, Arm"});
         },
         39, "27 pitchers"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        g = std::make_unique<GameTables>();
        TeamBuilder b;
        c.edit(b);
        std::vector<std::string> lines;
        for (const std::string& l : b.Lines()) {
            const auto nl = l.find('\n');
            if (nl == std::string::npos) {
                lines.push_back(l);
            } else {
                lines.push_back(l.substr(0, nl));
                lines.push_back(l.substr(nl + 1));
            }
        }
        const TeamLoadResult r = Load(lines);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.missing);
        EXPECT_EQ(r.line, c.line);
        EXPECT_NE(r.error.find(c.words), std::string::npos) << r.error;
        EXPECT_EQ(r.error.rfind("Team Data-File: " + tmp.Path() + "OTTERS.DAT|Line " + std::to_string(c.line) + ": ", 0),
                  0u)
            << r.error;
        EXPECT_EQ(g->tm.TeamFileMissing, TrueValue);
        EXPECT_EQ(g->pl.PlayerName(1, 1), ""); // nothing of the team is stored
        EXPECT_EQ(g->tm.TeamName[1], "");
    }
}

// Lines lost or the file cut: the builder's lines are 1 comment, 2 header,
// 3-11 batting order, 12-22 staff, 23 the staff's closing "*", 24-26 bench,
// 27 options.
TEST_F(TeamFileTest, ALostLineOrACutFileIsRefused) {
    const struct {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        int line;
        const char* words;
    } cases[] = {
        {"header lost", [](auto& l) { l.erase(l.begin() + 1); }, 2, "the header is missing"},
        {"staff's closing line lost", [](auto& l) { l.erase(l.begin() + 22); }, 23,
         "a player of position 2 in the pitching staff (slot 21)"},
        {"cut in the middle of the staff", [](auto& l) { l.resize(16); }, 16, "the file ends inside the pitching staff"},
        {"cut in the batting order", [](auto& l) { l.resize(6); }, 6, "the file ends after 4 player lines"},
        {"cut after the last pitcher", [](auto& l) { l.resize(22); }, 22, "the \"*\" line that closes the staff is missing"},
        {"cut within a pitcher's line", [](auto& l) { l[13].resize(40); }, 14, "the player line is cut short (40 characters"},
        {"cut before the end mark", [](auto& l) { l.insert(l.begin() + 8, "## the rest is gone"); }, 9,
         "the file ends after 6 player lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g = std::make_unique<GameTables>();
        auto lines = TeamBuilder().Lines();
        c.edit(lines);
        const TeamLoadResult r = Load(lines);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.line, c.line) << r.error;
        EXPECT_NE(r.error.find(c.words), std::string::npos) << r.error;
        EXPECT_EQ(TeamFileProblem(Settings(), "OTTERS.DAT"), r.error);
    }
}

TEST_F(TeamFileTest, MissingFileAndNamesOutsideTheFolder) {
    g->tm.TeamFile[2] = "NOSUCH";
    TeamLoadResult r = LoadTeamFile(*g, *lg, Settings(), 2);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.missing);
    EXPECT_EQ(r.error, "Team Data-File: " + tmp.Path() + "NOSUCH.DAT not found!|Hit any key to Abort.");
    EXPECT_EQ(g->tm.TeamFileMissing, TrueValue);

    g->tm.TeamFile[2] = "../ELSEWHERE.DAT";
    r = LoadTeamFile(*g, *lg, Settings(), 2);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("not a file name inside the data folder"), std::string::npos);
}

TEST_F(TeamFileTest, SessionLoaderShowsTheMessageBox) {
    platform::MemoryConsole con{25, 80};
    platform::ScriptedInput in;
    platform::FakeClock clock;
    auto s = std::make_unique<Session>(con, in, clock);
    s->prefs.DataPath = tmp.Path();
    s->g.tm.TeamFile[1] = "GONE";
    in.PushKey(13);
    const TeamLoadResult r = LoadTeamDataFiles(*s, 1);
    EXPECT_TRUE(r.missing);
    EXPECT_EQ(con.Beeps(), 1);
    EXPECT_EQ(in.Pending(), 0u); // the box waited for the key

    tmp.Write("OTTERS.DAT", TeamBuilder().Lines());
    s->g.tm.TeamFile[1] = "OTTERS";
    EXPECT_TRUE(LoadTeamDataFiles(*s, 1).ok);
    EXPECT_EQ(con.Beeps(), 1); // no message for a good file

    // A team picked from another folder is read from there.
    s->prefs.DataPath = tmp.Path() + "elsewhere/";
    s->g.tm.TeamFolder[1] = tmp.Path();
    EXPECT_TRUE(LoadTeamDataFiles(*s, 1).ok);
}

} // namespace
} // namespace krv::engine
