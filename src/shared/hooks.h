#pragma once
// Calls from the game loop into the managers, the records and the shell,
// which sit above the engine. The shell installs them at start-up; an empty
// hook does nothing (the game loop then keeps the line-ups and pitchers that
// the team files give, and keeps no statistics).
//
// Arguments marked "out" are results written through the reference; the game
// loop sets them to 0 before the call, so an empty hook reports "none".
#include <functional>
#include <string>

namespace krv {

struct Session;

struct GameHooks {
    // ---- Computer manager: before a game -------------------------------
    // Sets both teams' starting pitchers (CurPitcher, np, iyp, stamina).
    std::function<void(Session&)> AutoPit;
    // The starter of a team picked through its rotation; pitcher (out) 0 when cancelled.
    std::function<void(Session&, int team, int& pitcher)> PickRotation;
    // The person's starter pick list; pitcher (out) 0 on Escape.
    std::function<void(Session&, int team, int topRow, int& pitcher)> SelectStarter;
    // Stamina factor of the team's current pitcher.
    std::function<void(Session&, int team)> SetStaminaFactor;
    // Automatic line-up of a team; changed (out) TRUE when a player was exchanged.
    std::function<void(Session&, int team, int& changed)> AUTOLINEUP;
    std::function<void(Session&)> Platoon;
    // Batting order of a team.
    std::function<void(Session&, int team)> BO;
    // Sets DHInEffect and fits both line-ups to it.
    std::function<void(Session&)> SetDHRule;
    // Takes the line-up snapshot of both teams / puts it back.
    std::function<void(Session&)> InitGameLineups;
    std::function<void(Session&)> RESTFRSNAP;
    // Writes each team's current pitcher into its pitcher's batting entry.
    std::function<void(Session&)> PitcherSlots;
    // Every batting position's line-up history becomes its current player.
    std::function<void(Session&)> LineupToStr;
    std::function<void(Session&)> SetBothAutoManaged;

    // ---- Computer manager and the person's windows: during a game -------
    // Sets request flags for the computer-managed teams.
    std::function<void(Session&, int& pinchSlot, int& newPitcher, int& runnerPos)> Manage;
    // Brings in a pitcher (or only starts one warming up); newPitcher (in/out)
    // receives the slot of the pitcher who enters, 0 when none does.
    std::function<void(Session&, int& newPitcher, int team, int preset, int warmUpOnly)> Bullpen;
    // Pitchers still available to relieve and the highest-numbered of them.
    std::function<void(Session&, int team, int& count, int& last)> CountRelievers;
    std::function<void(Session&, int& done, int& battingSlot, int& benchSlot)> DoubleSwitch;
    // Pinch hitter / runner; slot (in/out) the bench slot that came in, 0 when none;
    // runnerPos (in/out) the batting position of the runner replaced.
    std::function<void(Session&, int& slot)> PinchH;
    std::function<void(Session&, int& slot, int& runnerPos)> PinchR;
    // The batting team's person starts a reliever throwing.
    std::function<void(Session&)> WarmUpBullpen;
    // The fielding team's check of batting position pos (0 = none) that holds
    // position 1 but not the pitcher; mustEnter (in/out, in = pos != 0) stays
    // TRUE when a new pitcher must come in.
    std::function<void(Session&, int pos, int& mustEnter)> PitcherInLineupCheck;
    // The line-up window; changed (out) TRUE when a player was exchanged.
    std::function<void(Session&, int team, int& changed)> LineUp;
    // The read-only view of a team's line-up.
    std::function<void(Session&, int team)> ViewLineup;
    // "Want to change defensive positioning?" before a game; key (out) the
    // key that ended it (F3 cancels), answer (out) "Y" or "N".
    std::function<void(Session&, int& key, std::string& answer)> AskDefChange;
    // The full strategy menu of a person-managed team; choice (out) the item, 0 for none.
    std::function<void(Session&, int team, int& choice)> StrategyMenu;
    // Draws a team's compact strategy panel, and takes a key of an open one
    // (ready in/out: the team needs no more input before the pitch).
    std::function<void(Session&, int team)> OpenStrategyPanel;
    std::function<void(Session&, int team, int key, int& ready)> StrategyPanelKey;
    std::function<void(Session&, int rowOffset, int team)> DefPositions;
    // Warnings about fielders out of position for the fielding team.
    std::function<void(Session&, int showNotes)> DefCheck;

    // ---- Records ---------------------------------------------------------
    // Season-to-date figures of one team at game start.
    std::function<void(Session&, int team)> LoadSIMData;
    // Opens the game-result file of the statistics set when it is not open.
    std::function<void(Session&)> OpenGameResultFile;
    std::function<void(Session&)> CloseGameResultFile;
    // The batter's current hitting streak in the simulation (0 = none).
    std::function<int(Session&, int team, int ref)> SimStreak;
    // The batter's season-to-date at-bats, hits and home runs in the
    // statistics file, before this game (out).
    std::function<void(Session&, int team, int ref, int& ab, int& h, int& hr)> SeasonToDate;
    // The highlight search of game over.
    std::function<void(Session&)> FindHighlights;
    // Game roll-up into the season tables, and saving the statistics files.
    std::function<void(Session&)> AccumulateGameStats;
    std::function<void(Session&)> SaveStatsFiles;
    // Writes ~BOX.PRN; the StarBox and box-score files of game over.
    std::function<void(Session&)> BoxScore;
    std::function<void(Session&)> StarBoxAndBoxScoreFiles;
    std::function<void(Session&)> ShowScoreCard;
    std::function<void(Session&)> ShowDoc;

    // ---- Shell -------------------------------------------------------------
    // Adds the game's win and loss to the standings.
    std::function<void(Session&, int visitorRuns, int homeRuns)> RecordStandings;
    // The automatic standings windows of an unattended run.
    std::function<void(Session&)> AutoStandings;
    std::function<void(Session&, bool interactive)> Standings;
    // The options form opened from the game screen.
    std::function<void(Session&)> QuickPlayOptions;
    // The option forms of a game set-up from the menus: "Manager Options"
    // before a manual game, "Simulation Options" and "More Simulation
    // Options" before a two-team run. Empty: the settings stay as they are.
    std::function<void(Session&)> ManagerOptions;
    std::function<void(Session&)> SimulationOptions;
    std::function<void(Session&)> MoreSimulationOptions;
    // The in-game answer to the key Q.
    std::function<void(Session&)> QuitPending;
    // Applies one line of a series file as options.
    std::function<void(Session&, const std::string& line)> ApplyOptionLine;
    // Schedule play: the next game of the schedule; TRUE when one was set up in
    // VisTeamFile/HomeTeamFile, FALSE at the end of the schedule.
    std::function<bool(Session&)> NextScheduledGame;
    // Schedule play: the restart files and the schedule's statistics-file
    // list, so a replay stopped before its next game resumes at that game.
    std::function<void(Session&)> WriteRestartPoint;
    // The end of a simulation (tuning report, closing files, the final menu).
    std::function<void(Session&)> SimulationEnd;
    // The post-game menu; TRUE continues a paused run with the next game.
    std::function<bool(Session&)> PostGameMenu;
    // The team selection when a team file of the next pairing is not set;
    // TRUE when VisTeamFile and HomeTeamFile are now set.
    std::function<bool(Session&)> SelectTeams;
    // Returns TRUE when the person wants to go back to the main menu after a
    // team file could not be loaded.
    std::function<bool(Session&)> AskReturnToMainMenu;
};

} // namespace krv
