#pragma once
// Preferences and settings of a run: BASEBALL.CFG, the command line and
// options file, and the option forms all write here.
//
// Conventions: on/off settings are whole numbers TRUE = -1 and FALSE = 0;
// letter settings are upper-case texts ("Y", "N", ...). Every value read from
// BASEBALL.CFG or from an option is upper-case.
//
// The pairing the options name (VisTeamFile, HomeTeamFile, SlotGames, SchFile,
// SerFile, ScheduleInUse, SeriesInUse) lives in ShellState with the rest of
// the run's position.
#include <array>
#include <string>

#include "shared/table.h"

namespace krv {

constexpr int MaxOptionTokens = 20;   // tokens of one option string
constexpr int OptionTokenLength = 25; // characters kept of each token
constexpr int MaxTeamNames = 100;     // entries of TeamNameList

struct Prefs {
    int Delay = 3;                 // play-by-play speed 0..7; 0 is quick play
    int RegulationInnings = 9;     // REGULATION-INNINGS=
    std::string Mode = "M";        // "M" manual, "T" two-team, "S" schedule, "E" series
    std::string HomeFolder;        // current folder at start
    std::string DataPath;          // team, schedule and series files ("" = current folder)
    std::string WritePath;         // statistics, restart, report and log files
    std::string DHRule = "H";      // "Y"/"A", "N", "H", "E"
    std::string AutoRunnerRule = "H";
    std::string StatsStem;         // statistics file set of the running simulation ("/ST:"); "" = none

    int ConsoleRows = 44, ConsoleCols = 102;
    int SoundOn = 0;
    int AudioAnnouncer = 0;
    int AutoCoach = 0, AutoDefense = 0; // AUTOCOACH, AUTODEFENSE
    int PopUpFlag = -1;
    // Per-game output files: names inside WritePath, or "LPT..." for a printer port.
    std::string BoxScoreFile;                  // "/BX:"
    std::string StarBoxFile = "STARBOX.TXT";   // "/STB:"
    std::string ScoreCardFile;                 // "/SC:"
    std::string LineScoreFile;                 // "/LS:"
    // HILITE thresholds, entries 1..7: hits, home runs, RBI and stolen bases by a
    // batter, a team held to this many hits, a pitcher's strike-outs, the length
    // of a hitting streak whose end is reported.
    std::array<int, 8> HiliteThresholds{0, 5, 3, 7, 4, 2, 14, 20};
    // League and team-file settings read by the engine.
    std::string LogoDirOverride;   // OVERRIDE-LOGO-DIR=: folder of the teams' logos
    std::string EraNorm;           // "/ERA:": "H", "V", "B", a year plus league letter, or ""
    std::string ParkEffects = "Y"; // PARK-EFFECTS=
    std::string DeadballAdj = "Y"; // DEADBALL-ADJ=
    // Settings read by the plate-appearance model.
    int HomeFieldFactor = 3;       // HOME-FIELD-FACTOR / "/T:": "Y" = 3, "N" = 0, else the number
    int BatterOveruse = 0;         // BATTER-OVERUSE
    std::string PerfFocus = "N";   // "/FOC:": "Y" or "N"
    std::string ChoosePhotoRequest = "N"; // the in-game Options form asked for another background picture

    // --- BASEBALL.CFG ---
    std::string EditorCmd;          // EDITOR=: command with one trailing blank (a file name follows)
    std::string WordPadCmd;         // WORDPAD=: document and print program, trailing blank; "" = none
    std::string AuxCmd;             // AUX=: auxiliary program of the team pickers, trailing blank
    std::string SoundOption = "Y";  // M-MODE-SOUND= and "/S:": sound effects "Y"/"N"
    int ManualDelay = 3;            // M-MODE-DELAY= and "/DEL:": delay of command-line games
    std::string RetroMode = "N";    // RETRO-MODE: "Y" forces 25 x 80
    std::string FireworksOption = "Y"; // FIREWORKS=
    std::string DisplayFatigue = "Y";  // DISPLAY-FATIGUE=
    std::string FieldPhoto = "field1.jpg"; // FIELD-PHOTO=: the picture behind title and menus
    std::string HomeRunWav;         // HOME-RUN-WAV=: kept with its trailing blanks
    int LptPort = 1;                // LPT=
    int TeamTableLimit = 0;         // STAT-TEAM-LIMIT=: 0 = 750
    std::string AnnouncerOption = "Y"; // ANNOUNCER=
    int ColorScheme = 5;            // COLOR-SCHEME= 1..6
    int RefreshStandings = 20;      // REFRESH-STANDINGS=: games between standings windows (never 0)
    std::string AlternateFont = "N"; // ALTERNATE-FONT=: anything but "N" gives plain arrows
    int ProtectSch = 0;             // PROTECT-SCH
    int ForceScoreboard = 0;        // FORCE-SCOREBOARD
    int ForceLineup = 0;            // FORCE-LINEUP
    int StrictCloserRule = 0;       // STRICT-CLOSER-RULE
    int DaysOffRule = 0;            // DAYS-OFF-RULE
    int WarmupRule = 0;             // WARMUP-RULE
    int OutOfPositionMsg = -1;      // OUT-OF-POSITION-MSG (on unless "N")
    int NoDoubleSwitch = 0;         // NO-DOUBLE-SWITCH
    int StartersMayRelieve = 0;     // STARTERS-MAY-RELIEVE

    // Arrow glyphs chosen by ALTERNATE-FONT (code page 437 characters, or
    // plain characters).
    std::string GlyphLeft = "\x11", GlyphRight = "\x10", GlyphUp = "\x1e", GlyphDown = "\x1f";
    std::string GlyphScrollUp = "\x18", GlyphScrollDown = "\x19";
    std::string GlyphScrollLeft = "\x1b", GlyphScrollRight = "\x1a";
    std::string GlyphLeftRight = "\x1b\x12\x1a";
    std::string GlyphEnterKey = " \x11\xc4\xd9";

    // Anthem commands built from HomeFolder (at most 39 characters each).
    std::string AnthemPlayUSA, AnthemPlayCanada, AnthemStopUSA, AnthemStopCanada;

    // --- The option language (command line, options file, series lines,
    // schedule slots) ---
    Arr<std::string, 1, MaxOptionTokens> OptionTokens; // 25 characters each, blank-padded
    std::string CommandFileName;    // options file of a lone "/CMD:" token
    std::string RotationMethod;     // "/SP:": rotation method code; "" becomes "S5"
    std::string VisStarter, HomeStarter;               // "/VP:", "/HP:"
    std::string AutoLineupBoth, AutoLineupVis, AutoLineupHome;       // "/AUL:" "/AL:", "/VAL:", "/HAL:"
    std::string BattingOrderBoth, BattingOrderVis, BattingOrderHome; // "/ABO:", "/VBO:", "/HBO:"
    std::string RotationFlagBoth, RotationFlagVis, RotationFlagHome; // "/SPT:", "/VSPT:", "/HSPT:"
    std::string VisAutoManaged, HomeAutoManaged;       // "/VAM:", "/HAM:": "Y" = computer manages
    std::string VisManagedItem, HomeManagedItem;       // "/VM:", "/HM:": "+" or "-"
    int DelayGiven = 0;             // TRUE once "/DEL:" was given in the last option string
    std::string FireworksColor;     // "/C:": "C" gives random bright colours
    std::string PauseAfterGame = "N", PauseAfterDate = "N"; // "/PG:", "/PD:"
    std::string DebugOption;        // "/DEBUG": "Y" asks for the tuning report
    std::string NoOptionsOption;    // "/NOOPT": "Y" refuses the game screen's Options key
    std::string NoStandingsRefresh; // "/X:": "Y" = no automatic standings windows

    // Teams a person manages in a schedule or series run (entries 1..TeamNameCount,
    // team file names without extension).
    Arr<std::string, 1, MaxTeamNames> TeamNameList;
    int TeamNameCount = 0;

    // TRUE while a single game started from the command line is played.
    int CmdLineGame = 0;
    // The command tail as given, applied again after a re-read of the
    // preferences, and the data folder as the command line left it (the main
    // menu restores it before each pass).
    std::string CommandTail;
    std::string CmdLineDataPath;
};

} // namespace krv
