#pragma once
// The game tables: one table per attribute of a player or a team, the state
// of the game, the per-game counters that are rolled into the season tables
// after each game, and the constant tables filled once at start-up.
//
// Index conventions: team t is 1 (visitors) or 2 (home), entry 0 unused;
// player slot s is 0..51 (1..9 batting order, 10..LastPitcherSlot(t) the
// pitching staff, then the other batters); per-game statistics and roster
// names are kept by roster slot (LineupRef(s, t)).
#include <array>
#include <cstdint>
#include <string>

#include "shared/engine_memo.h"
#include "shared/table.h"

namespace krv {

constexpr int MaxPlayerSlot = 51;
constexpr int MaxPitcherSlot = 35;
constexpr int FirstPitcherSlot = 10;
constexpr int MaxPitchersPerGame = 20;
constexpr int TrueValue = -1;
constexpr int FalseValue = 0;
constexpr int MaxInningKept = 30;

template <class T> using PlayerTable = Arr2<T, 0, MaxPlayerSlot, 0, 2>;
// Pitcher tables cover the staff slots only (10..35): a batter's slot is an error.
template <class T> using PitcherTable = Arr2<T, FirstPitcherSlot, MaxPitcherSlot, 0, 2>;
template <class T> using TeamTable = Arr<T, 0, 2>;

// Filled by the team-file loader; re-created by ResetGameTables.
struct PlayerTables {
    PlayerTable<std::string> PlayerName, RosterName, PlayerCol5, PlayerHand, RosterHand, PlayerCol81, PlayerGrade;
    PlayerTable<int> PosCode, PrimaryPos, LineupRef;
    PlayerTable<int> SeasonAB, SeasonH, Season2B, Season3B, SeasonHR, SeasonBB, SeasonSO, SeasonRBI, SeasonE,
        SeasonSB, SeasonCS, SeasonG;
    PlayerTable<int> SpeedRating;
    PlayerTable<int> UsedFlag;        // per game (ResetPlayerTables)
    PlayerTable<int> SharedSurname;   // by roster slot; re-created at game set-up
    Arr3<int, 0, MaxPlayerSlot, 0, 2, 0, 4> PosGames, PosCodeList;
    Arr2<std::string, 0, 9, 0, 2> SlotCodes;

    // Pitcher tables, by pitcher slot 10..35.
    PitcherTable<int> PitBatAB, PitBatH, PitBatHR, PitBatBB, PitBatSO;
    PitcherTable<int> WarmUp, RestDays;
};

struct TeamTables {
    TeamTable<std::string> TeamFile, TeamFolder, LeagueLetter, TeamCol10, TeamCentury, TeamYear, TeamName,
        TeamWLText, TeamLogoFile;
    TeamTable<int> TeamDHKey, FemaleTeam, TeamColor, ErrColumn, SBColumns;
    TeamTable<int> RotationMode, HasSaves, PitcherHRKnown, NoReliefFromLineup;
    TeamTable<float> PitchFactor, TeamAvgSpeed;

    // League rates and park factors of each team's season.
    TeamTable<float> LeagueBBRate, LeagueKRate, LeagueKperPA, League1BRate, League2BRate, League3BRate,
        LeagueHRRate, HitShare1B, HitShare2B, HitShare3B, HitShareHR, ParkFactor1, ParkFactor2;
    TeamTable<int> LeagueIndex;
    Arr<int, 0, 3> NormPA, NormH, Norm2B, Norm3B, NormHR, NormBB; // index 3: the "/ERA:" league

    TeamTable<int> ComputerManaged, AutoLineupFlag;
    TeamTable<std::string> BattingOrderMode; // "Y", "C" or "F"
    TeamTable<int> LastPitcherSlot;

    // The picture behind the game screen: starts as the field photo, and the
    // home team's "PH=" option replaces it. Not re-created with the tables.
    std::string BackgroundPhoto;
    // Set by the loader when a team file is missing or unusable; the caller
    // reads and clears it.
    int TeamFileMissing = 0;

    // Per-game team tables (ResetPlayerTables).
    TeamTable<int> CurPitcher, np;
    Arr2<int, 0, MaxPitchersPerGame, 0, 2> iyp;
    TeamTable<int> NextBatter, Runs, Hits, Errors, TeamLOB, DoublePlays, PitchCount;
    TeamTable<float> StaminaFactor;
    TeamTable<int> PitcherBatted, CloserUsed, TeamStealAttempts;
    PlayerTable<int> RunnerStealAttempts; // (roster slot, team)
    TeamTable<std::string> HBPList, WildPitchList, PassedBallList;
    Arr2<int, 0, 2, 0, 10> ScoreboardRuns;           // (team, column)
    Arr2<int, 0, 2, 0, MaxInningKept> RunsByInning;  // (team, inning)
};

struct GameState {
    int it = 0, id = 0;
    int Inning = 0, Outs = 0;
    int Runner1 = 0, Runner2 = 0, Runner3 = 0;
    int BatterSlot = 0, Ref = 0, ip = 0;
    int WhoAPos = 0, PrevWhoAPos = 0;
    int HitType = 0;
    std::string ScoreNotation, ScoreNotation2, ScoreNotation3;
    int RetiredRunnerRef = 0;
    int PlayCode = 0;
    int ErrorOnPlay = 0, FieldErrorFlag = 0, LineDriveFlag = 0, ErrAdvanceOne = 0, ErrAdvanceTwo = 0,
        ScoreAnnounced = 0, HomeRunFlag = 0;
    int PitchOutBalls = 0, WildPitchBalls = 0;
    int PitchRoll4 = 0;
    int BatterContinues = 0, NewPitcherPending = 0;
    int DHInEffect = 0, AutoRunnerInEffect = 0;
    int WinningTeam = 0;
    int HalfRuns = 0, HalfHits = 0, HalfErrors = 0, HalfErrors2 = 0, HalfLOB = 0;
    int HalfStartRuns = 0;
    int ScoreboardColumn = 0;

    // Pitchers of record.
    int WinTeam = 0, WinPitcher = 0, LoseTeam = 0, LosePitcher = 0, SaveTeam = 0, SavePitcher = 0;
    int SaveTeam1 = 0, SavePitcher1 = 0, SaveTeam2 = 0, SavePitcher2 = 0;

    // Pitcher slot charged with the runner who reached from each batting
    // position; the automatic runner is stored as the negated slot.
    Arr<int, 0, 9> RunnerPitcher;

    // Read and written by the plays of a plate appearance.
    int RunningHomeRun = 0;                   // set for the call of HomeRun only
    int ToDateAB = 0, ToDateH = 0, ToDateHR = 0; // current batter's season to date (player panels)
    Arr<int, 0, 10> ErrorsByPosition;         // errors of the whole simulation by position
};

// Filled during a game and rolled into the season tables afterwards.
struct GameCounters {
    // Batting, by roster slot.
    PlayerTable<int> GameAB, GameR, GameH, GameRBI, Game2B, Game3B, GameHR, GameBB, GameHBP, GameSO, GameSB,
        GameCS, GameE, GameGIDP, GameSH, GameSF;
    PlayerTable<int> GameABvsR, GameABvsL, GameHvsR, GameHvsL, Game2BvsR, Game2BvsL, Game3BvsR, Game3BvsL,
        GameHRvsR, GameHRvsL, GameBBvsR, GameBBvsL, GameSOvsR, GameSOvsL;
    // Pitching, by pitcher slot.
    PitcherTable<int> GamePitOuts, GamePitSO, GamePitH, GamePitBB, GamePitR, GamePitBF, GamePitER, GamePit2B,
        GamePit3B, GamePitHR, GamePitHB, GamePitBS;
    // Fielding, by (roster slot, team, position).
    Arr3<unsigned char, 0, MaxPlayerSlot, 0, 2, 0, 12> GameFieldE;
    Arr3<unsigned char, 0, MaxPlayerSlot, 0, 2, 0, 10> GameFieldPO, GameFieldA;
};

// The fifteen manager request flags, set by the computer manager or the
// person's strategy menus and read and cleared by the at-bat loop.
struct RequestFlags {
    int ReqInfieldIn = 0, ReqVisitMound = 0, ReqCallBullpen = 0, ReqBunt = 0, ReqHitAndRun = 0, ReqPinchHit = 0,
        ReqSubstitute = 0, ReqSteal = 0, ReqIntentWalk = 0, ReqPitchOut = 0, ReqPitchAround = 0,
        ReqViewLineup = 0, ReqViewOpponent = 0, ReqSwapPositions = 0, ReqPinchRun = 0;
    void ClearAll() { *this = RequestFlags{}; }
};

// Constant tables filled at start-up.
struct ConstTables {
    Arr<std::string, 0, 11> PosAbbrev;
    Arr<std::string, 0, 10> PosPlaceName;
    Arr<float, 0, 10> ChancesPerGame, LeagueFieldPct;
    Arr<int, 0, 10> PitchesOut, PitchesHit, PitchesK, PitchesBB;
    ConstTables();
};

struct GameTables {
    PlayerTables pl;
    TeamTables tm;
    GameState gs;
    GameCounters gc;
    RequestFlags req;
    ConstTables k;
    // Results remembered with their inputs (kept exact by their keys).
    mutable EngineMemo memo;
    // By team: bumped by the table resets below, by the team-file load and by
    // every change the managers make to who is in which slot, used or where
    // he plays (the game's own play writes none of those), the used flags of
    // the pitching staff (slots up to LastPitcherSlot) aside: what the
    // computer manager keeps from one decision to the next, and the engine's
    // kept fielding percentages, are used again only while it is unchanged,
    // and read the staff's used flags afresh.
    std::array<std::uint64_t, 3> LineupRevision{};
};

// Re-creates, empty, the player and team tables that the team-file loader fills.
void ResetGameTables(GameTables& g);
// Re-creates the per-game counters and per-game team tables and clears the
// pitchers of record.
void ResetPlayerTables(GameTables& g);
// Sets the pitch-out and wild-pitch ball counts of the plate appearance to 0.
void ResetBallCount(GameTables& g);
// The scoreboard column of an inning: 1..10, starting again at 11, 21, 31, ...
int ScoreboardColumnOf(int inning);

} // namespace krv
