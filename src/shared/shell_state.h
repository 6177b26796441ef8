#pragma once
// The state of the running mode: the schedule or series that drives the run,
// its position, the standings, and the next pairing.
#include <array>
#include <string>
#include <vector>

namespace krv {

constexpr int MaxStandings = 1500;
constexpr int MaxSchStats = 10;
// The most games one pairing can be asked to play ("/N:", the six-digit
// field of the two-team form).
constexpr int MaxSlotGames = 999999;

// One team of the standings table: the 26 bytes of a record of <stem>.STD.
struct StandingsRecord {
    std::string team;   // 12 characters, blank-padded
    int wins = 0, losses = 0;
    char league = ' ', division = ' ';
    std::string key = "0000"; // winning percentage x 1000, four digits
};

struct ShellState {
    // The run.
    int ScheduleInUse = 0, SeriesInUse = 0;
    // TRUE while the run was set up from the main menu: its end comes back
    // to the menus ("Play again", the post-simulation menu bar); a run
    // started from the command line ends the program as it ends.
    int MenuRun = 0;
    // TRUE without a terminal: no other program is given the screen.
    int Headless = 0;
    // The last message written to standard error without a terminal (a run
    // that stops writes its message there once).
    std::string ToldOnStandardError;
    int SchGamesPlayed = 0, SimTotalGames = 0;
    int SlotGames = 0, SlotGameNo = 0;
    std::string VisTeamFile, HomeTeamFile;
    // The "/DEL:" of the command line (-1 = none): kept through the options of
    // series lines and schedule slots.
    int CmdLineDelay = -1;

    // Schedule replay: the file is read once at the start of the replay and
    // its day records kept here; record 1 is the header.
    std::string SchFile;             // name inside the data folder
    std::string SchPath;             // resolved path of the open schedule
    int SchRecLen = 0, SchSlotsPerRec = 0;
    std::vector<std::string> SchRecords; // index 0 = record 1
    int SchRecIndex = 0;             // index into SchRecords of SchRecord
    std::string SchRecord, SchDate;
    int SchSlot = 0;
    int SchFilterPass = 0, LastGameOfDate = 0;
    std::string SchFilter1, SchFilter2, SchFilter3, SchFilter4; // team, league, first and last date
    std::array<std::string, MaxSchStats + 1> SchStatList{};
    int SchStatCount = 0;

    // Series: the lines of the series file and the next one to read.
    std::string SerFile;
    std::vector<std::string> SerLines;
    std::size_t SerNext = 0;
    // The next series line that is not empty or all blanks; false at the end.
    bool NextSeriesLine(std::string& line) {
        while (SerNext < SerLines.size()) {
            const std::string& l = SerLines[SerNext++];
            if (l.find_first_not_of(" \t") != std::string::npos) {
                line = l;
                return true;
            }
        }
        return false;
    }

    // Standings (entries 1..StandingsCount; index 0 unused).
    std::vector<StandingsRecord> StandingsTable = std::vector<StandingsRecord>(1);
    int StandingsCount = 0;
    std::string LastStandingsDate = "qwertyui";
    int StandingsTmpA = 0, StandingsTmpB = 0;

    // The restart point read from <stem>.RES.
    std::string RestartDate;
    int RestartSlot = 0, RestartSlotGameNo = 0, RestartSlotGames = 0;
};

} // namespace krv
