#include "shell/run_checks.h"

#include <vector>

#include "engine/team_file.h"
#include "platform/files.h"
#include "records/stats_files.h"
#include "shell/restart.h"
#include "shell/schedule.h"
#include "shell/series.h"

namespace krv::shell {
namespace {

bool Set(const std::string& v) { return !v.empty() && v > "!"; }

std::string TeamsProblem(Session& s, const std::vector<std::string>& teams) {
    const engine::TeamLoadSettings set{s.prefs.DataPath, s.prefs.LogoDirOverride, s.prefs.HomeFolder};
    for (const std::string& team : teams) {
        const std::string file = engine::TeamFileName(team);
        // A name outside the folder or a file that is not there is told by
        // the run's start, which names the series line or schedule slot.
        if (!platform::IsPlainName(file) || !platform::FileExists(platform::ResolvePath(s.prefs.DataPath, file)))
            continue;
        if (std::string why = engine::TeamFileProblem(set, file, &s.teamFiles); !why.empty()) return why;
    }
    return "";
}

// The run's own file (schedule or series) and the teams it names; a missing
// file is left to the run's start, which says so.
std::string RunFileProblem(Session& s, std::vector<std::string>& teams) {
    const ShellState& sh = s.shell;
    if (sh.ScheduleInUse) {
        const std::string path = platform::ResolvePath(s.prefs.DataPath, sh.SchFile);
        return platform::FileExists(path) ? ScheduleFileProblem(path, teams) : "";
    }
    if (sh.SeriesInUse) {
        const std::string path = platform::ResolvePath(s.prefs.DataPath, sh.SerFile);
        return platform::FileExists(path) ? SeriesFileProblem(path, teams) : "";
    }
    return "";
}

} // namespace

std::string RunInputProblem(Session& s) {
    const ShellState& sh = s.shell;
    const bool pair = !sh.VisTeamFile.empty() && !sh.HomeTeamFile.empty();
    if (!sh.ScheduleInUse && !sh.SeriesInUse && !pair) return "";
    std::vector<std::string> teams;
    if (std::string why = RunFileProblem(s, teams); !why.empty()) return why;
    // A series starts with the teams the command line names, then its lines'.
    if (!sh.ScheduleInUse)
        for (const std::string& t : {sh.VisTeamFile, sh.HomeTeamFile})
            if (!t.empty()) teams.insert(teams.begin(), t);
    if (std::string why = TeamsProblem(s, teams); !why.empty()) return why;
    if (!Set(s.prefs.StatsStem)) return "";
    if (std::string why = records::StatsSetProblem(s); !why.empty()) return why;
    return sh.ScheduleInUse ? RestartFilesProblem(s, s.prefs.StatsStem) : "";
}

} // namespace krv::shell
