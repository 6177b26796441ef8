#pragma once
// Preferences and settings of a run: BASEBALL.CFG, the command line and
// options file, and the option forms all write here.
#include <array>
#include <string>

namespace krv {

struct Prefs {
    int Delay = 3;                 // play-by-play speed 0..7; 0 is quick play
    int RegulationInnings = 9;     // REGULATION-INNINGS=
    std::string Mode = "M";        // "M" manual, "T" two-team, "S" schedule, "E" series
    std::string HomeFolder;        // current folder at start
    std::string DataPath;          // team, schedule and series files ("" = current folder)
    std::string WritePath;         // statistics, restart, report and log files
    std::string DHRule = "H";      // "Y"/"A", "N", "H", "E"
    std::string AutoRunnerRule = "H";
    std::string StatsStem;         // statistics file set of the running simulation; "" = none

    // Settings read by the computer manager.
    int StrictCloserRule = 0;      // STRICT-CLOSER-RULE
    int DaysOffRule = 0;           // DAYS-OFF-RULE
    int WarmupRule = 0;            // WARMUP-RULE
    int StartersMayRelieve = 0;    // STARTERS-MAY-RELIEVE
    int NoDoubleSwitch = 0;        // NO-DOUBLE-SWITCH
    std::string RotationMethod = "S5";                      // "/SP:"
    std::string RotationFlagVis, RotationFlagHome, RotationFlagBoth; // "/VSPT:", "/HSPT:", "/SPT:"
    std::string VisStarter, HomeStarter;                    // "/VP:", "/HP:" (this game only)
    int ConsoleRows = 44, ConsoleCols = 102;
    int SoundOn = 0;
    int AudioAnnouncer = 0;
    int AutoCoach = 0, AutoDefense = 0;
    int PopUpFlag = -1;
    // Per-game output files: names inside WritePath, or "LPT..." for a printer port.
    std::string BoxScoreFile;
    std::string StarBoxFile = "STARBOX.TXT";
    // HILITE thresholds, entries 1..7: hits, home runs, RBI and stolen bases by a
    // batter, a team held to this many hits, a pitcher's strike-outs, the length
    // of a hitting streak whose end is reported.
    std::array<int, 8> HiliteThresholds{0, 5, 3, 7, 4, 2, 14, 20};
    // League and team-file settings read by the engine.
    std::string LogoDirOverride;   // OVERRIDE-LOGO-DIR=: folder of the teams' logos
    std::string EraNorm;           // "/ERA:": "H", "V", "B", a season plus league letter, or ""
    std::string ParkEffects = "Y"; // PARK-EFFECTS=
    std::string DeadballAdj = "Y"; // DEADBALL-ADJ=

    // Settings read by the plate-appearance model.
    int HomeFieldFactor = 3;         // HOME-FIELD-FACTOR: "Y" = 3, "N" = 0
    int BatterOveruse = 0;
    std::string PerfFocus = "N";     // "/FOC:"
};

} // namespace krv
