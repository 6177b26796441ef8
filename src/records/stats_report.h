#pragma once
// The statistics report: a statistics set turned into a printable text file
// (<stem>.PRN beside the set) with standings, highlights and streaks, every
// team's batting, pitching and fielding listings, the league summaries and
// the leader lists; then shown in the file viewer.
#include <string>

#include "shared/session.h"

namespace krv::records {

struct StatReportOptions {
    std::string file;          // a file of the set (its stem is cut at the file name's first ".")
    bool standings = true;
    bool highlights = true;
    bool listings = true;      // batting, pitching and fielding listings of every team
    bool fielding = true;
    bool fieldingDetail = false;
    bool splits = false;       // batting against right- and left-handed pitchers
    bool leaders = true;
    int minAB = 0;             // batters below it are summed into the team's "[Other]" line
};

enum class ReportOutcome {
    Written,  // the whole report
    Stopped,  // Esc while the batters were read: the report holds what was written
    NotMade,  // no file name, a file of the set missing or of an old format, or the report not writable
};

// The statistics-report entry of the main menu and the post-game menus: the
// options form, the report, then the report in the file viewer.
void StatsReport(Session& s);

// Writes the report of the set named by opt.file; reportName receives the
// report file's name when one was written.
ReportOutcome StatReport(Session& s, const StatReportOptions& opt, std::string& reportName);

// The set the report offers first: the running simulation's, in the output folder.
std::string DefaultReportFile(const Session& s);

// The stem of a statistics set from one of its file names: the name cut at
// the first "." of its last component (folders keep their points); without
// one, the name trimmed on the right.
std::string ReportStem(const std::string& file);

} // namespace krv::records
