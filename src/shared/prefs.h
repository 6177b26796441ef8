#pragma once
// Preferences and settings of a run: BASEBALL.CFG, the command line and
// options file, and the option forms all write here.
#include <string>

namespace krv {

struct Prefs {
    int Delay = 3;                 // play-by-play speed 0..7; 0 is quick play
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
    std::string SchFile, SchDate;                           // schedule being played and its date
    int ConsoleRows = 44, ConsoleCols = 102;
    int SoundOn = 0;
    int AudioAnnouncer = 0;
    int AutoCoach = 0, AutoDefense = 0;
    int PopUpFlag = -1;

    // Settings read by the plate-appearance model.
    int RegulationInnings = 9;
    std::string ParkEffects = "Y";   // first letter of PARK-EFFECTS=
    int HomeFieldFactor = 3;         // HOME-FIELD-FACTOR: "Y" = 3, "N" = 0
    int BatterOveruse = 0;
    std::string PerfFocus = "N";     // "/FOC:"
    std::string EraNorm;             // "/ERA:": "H", "V", "B", a year plus league letter, or ""
};

} // namespace krv
