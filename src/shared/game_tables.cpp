#include "shared/game_tables.h"

#include <memory>

namespace krv {

ConstTables::ConstTables() {
    const char* abbrev[] = {"", "P ", "C ", "1B", "2B", "3B", "SS", "LF", "CF", "RF", "DH", " "};
    for (int i = 0; i <= 11; ++i) PosAbbrev[i] = abbrev[i];
    const char* place[] = {"", "the mound", "the catcher", "first", "second", "third",
                           "short", "left", "center", "right", ""};
    for (int i = 0; i <= 10; ++i) PosPlaceName[i] = place[i];
    const float chances[] = {0.0f, 1.0f, 1.0f, 2.2f, 5.7f, 2.9f, 4.8f, 1.85f, 2.45f, 1.85f, 0.0f};
    const float pct[] = {0.0f, .952f, .990f, .993f, .981f, .953f, .967f, .977f, .984f, .981f, .999f};
    const int out[] = {0, 1, 1, 2, 3, 3, 4, 4, 4, 5, 6};
    const int hit[] = {0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    const int k[] = {0, 3, 3, 4, 5, 5, 5, 6, 6, 6, 7};
    const int bb[] = {0, 4, 4, 5, 5, 5, 5, 5, 6, 6, 8};
    for (int i = 0; i <= 10; ++i) {
        ChancesPerGame[i] = chances[i];
        LeagueFieldPct[i] = pct[i];
        PitchesOut[i] = out[i];
        PitchesHit[i] = hit[i];
        PitchesK[i] = k[i];
        PitchesBB[i] = bb[i];
    }
}

void ResetGameTables(GameTables& g) {
    // Exactly the tables the team-file loader fills from the file. The team
    // summaries and flags (LastPitcherSlot, TeamDHKey, RotationMode, league
    // rates, ...) are set by the loader itself on every load, and the
    // pairing's settings (TeamFile, ComputerManaged, ...) must survive.
    for (auto& r : g.LineupRevision) ++r;
    PlayerTables& p = g.pl;
    p.PosGames.Clear();
    p.PosCodeList.Clear();
    p.PlayerName.Clear();
    p.PlayerCol5.Clear();
    p.PlayerHand.Clear();
    p.PlayerCol81.Clear();
    p.PlayerGrade.Clear();
    p.RosterName.Clear();
    p.RosterHand.Clear();
    p.SlotCodes.Clear();
    p.LineupRef.Clear();
    p.PosCode.Clear();
    for (auto* col : {&p.SeasonAB, &p.SeasonH, &p.Season2B, &p.Season3B, &p.SeasonHR, &p.SeasonBB, &p.SeasonSO,
                      &p.SeasonRBI, &p.SeasonE, &p.SeasonSB, &p.SeasonCS, &p.SeasonG})
        col->Clear();
    p.SpeedRating.Clear();
    p.PrimaryPos.Clear();
    p.PitBatAB.Clear();
    p.PitBatH.Clear();
    p.PitBatHR.Clear();
    p.PitBatBB.Clear();
    p.PitBatSO.Clear();
    TeamTables& t = g.tm;
    t.TeamCentury.Clear();
    t.TeamName.Clear();
    t.LeagueLetter.Clear();
    t.TeamLogoFile.Clear();
    t.TeamWLText.Clear();
    t.TeamYear.Clear();
    t.TeamCol10.Clear();
}

void ResetPlayerTables(GameTables& g) {
    for (auto& r : g.LineupRevision) ++r;
    // The per-game counters; the score-card count lives with the score card
    // and is cleared by the caller together with this.
    // Value-initialised in place: assigning GameCounters{} would build the
    // 28 KB of counters a second time and copy them.
    std::destroy_at(&g.gc);
    std::construct_at(&g.gc);
    g.pl.WarmUp.Clear();
    g.pl.UsedFlag.Clear();
    TeamTables& t = g.tm;
    t.RunnerStealAttempts.Clear();
    t.RunsByInning.Clear();
    t.Runs.Clear();
    t.Hits.Clear();
    t.Errors.Clear();
    t.CurPitcher.Clear();
    t.np.Clear();
    t.iyp.Clear();
    t.NextBatter.Clear();
    t.DoublePlays.Clear();
    t.TeamLOB.Clear();
    t.CloserUsed.Clear();
    t.PitcherBatted.Clear();
    t.HBPList.Clear();
    t.WildPitchList.Clear();
    t.PassedBallList.Clear();
    t.PitchCount.Clear();
    t.TeamStealAttempts.Clear();
    GameState& s = g.gs;
    s.WinTeam = s.WinPitcher = s.LoseTeam = s.LosePitcher = s.SaveTeam = s.SavePitcher = 0;
    s.SaveTeam1 = s.SavePitcher1 = s.SaveTeam2 = s.SavePitcher2 = 0;
    s.WinningTeam = 0;
    s.Inning = 0;
    s.HomeRunFlag = FalseValue;
}

void ResetBallCount(GameTables& g) {
    g.gs.PitchOutBalls = 0;
    g.gs.WildPitchBalls = 0;
}

int ScoreboardColumnOf(int inning) {
    if (inning <= 0) return 0;
    return (inning - 1) % 10 + 1;
}

} // namespace krv
