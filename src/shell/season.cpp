#include "shared/le_bytes.h"
#include "shell/text_util.h"
#include "shell/season.h"

#include <algorithm>
#include <functional>
#include <set>

#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/league_avg.h"
#include "manager/lineup_checks.h"
#include "platform/files.h"
#include "records/rollup.h"
#include "records/stats_files.h"
#include "shell/options.h"
#include "shell/post_menus.h"
#include "shell/restart.h"
#include "shell/schedule.h"
#include "shell/series.h"
#include "shell/standings.h"

namespace krv::shell {
namespace {


bool Set(const std::string& v) { return !v.empty() && v > "!"; }

// Applies the options of a series line or a schedule slot; a play-by-play
// speed given on the command line stays. The run checked every line before
// it began (SeriesProblem, ScheduleProblem), so nothing is refused here.
void ApplyLine(Session& s, const std::string& line, OptionSource src) {
    ApplyOptionString(s, line, src);
    if (s.shell.CmdLineDelay >= 0) s.prefs.ManualDelay = s.shell.CmdLineDelay;
}
void ApplySeriesLine(Session& s, const std::string& line) { ApplyLine(s, line, OptionSource::SeriesLine); }
void ApplySlotOptions(Session& s, const std::string& line) { ApplyLine(s, line, OptionSource::ScheduleSlot); }

void KeepCommandLineDelay(Session& s) { s.shell.CmdLineDelay = s.prefs.DelayGiven ? s.prefs.ManualDelay : -1; }

std::string DataFile(const Session& s, const std::string& name) {
    return platform::ResolvePath(s.prefs.DataPath, name);
}

std::vector<std::string> RotationBytes(const Session& s) {
    std::vector<std::string> out;
    for (const RotationRecord& r : s.mgr.RotationList) out.push_back(PackRotation(r));
    return out;
}

// Why a team that a series line or a schedule slot names cannot play: its
// file must be a name inside the data folder, and be there. Each name is
// looked up once.
class TeamCheck {
public:
    explicit TeamCheck(const Session& s) : s_(s) {}
    std::string operator()(const std::string& name) {
        const std::string file = name.find('.') == std::string::npos ? name + ".DAT" : name;
        if (!platform::IsPlainName(file)) return "the team " + name + " is not a file name inside the data folder";
        if (!known_.insert(file).second) return "";
        if (!platform::FileExists(DataFile(s_, file))) return "the team file " + file + " is not in the data folder";
        return "";
    }

private:
    const Session& s_;
    std::set<std::string> known_;
};

// The first line of a series that cannot be played as written, said as
// "line 3: <why>"; "" when every line can. A line must leave both teams set.
std::string SeriesProblem(const Session& s, const std::vector<std::string>& lines) {
    TeamCheck teams(s);
    std::string vis = s.shell.VisTeamFile, home = s.shell.HomeTeamFile;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::string why = OptionStringProblem(line, OptionSource::SeriesLine);
        if (const std::string v = OptionTeamName(line, "/V:"); !v.empty()) vis = v;
        if (const std::string h = OptionTeamName(line, "/H:"); !h.empty()) home = h;
        if (why.empty() && vis.empty()) why = "it names no visiting team (/V:)";
        if (why.empty() && home.empty()) why = "it names no home team (/H:)";
        if (why.empty()) why = teams(vis);
        if (why.empty()) why = teams(home);
        if (!why.empty()) return "line " + std::to_string(i + 1) + ": " + why;
    }
    return "";
}

// An unattended replay saves its set at most once in this many milliseconds
// of play: each save rewrites every file of the set, which costs more than a
// date of games, so a kill costs at most about this much play (and the
// games of the date being played).
constexpr std::int64_t CheckpointPeriodMs = 1000;

void SaveRestartFiles(Session& s, bool atEnd) {
    SaveRestart(s, s.prefs.StatsStem, atEnd, RotationBytes(s));
    s.shell.LastSaveMs = s.clock.MonotonicMs();
}

bool CheckpointDue(const Session& s) { return s.clock.MonotonicMs() - s.shell.LastSaveMs >= CheckpointPeriodMs; }



// Prints a label and, at the next 14-column print zone after it, a value.
void LabelValue(Session& s, int row, int col, const std::string& label, const std::string& value) {
    console::PrintAt(s, row, col, label, s.ui.ColorText);
    int after = col + static_cast<int>(label.size());
    int zone = ((after - 1) / 14 + 1) * 14 + 1;
    console::PrintAt(s, row, zone, value, s.ui.ColorText);
}

std::string Pct(int part, int total) {
    float v = total == 0 ? 0.0f : 100.0f * static_cast<float>(part) / static_cast<float>(total);
    return console::FormatDec(v, "###.#");
}

} // namespace

std::string PackRotation(const RotationRecord& r) {
    std::string b(29, ' ');
    std::string team = r.team.substr(0, 12);
    team.resize(12, ' ');
    b.replace(0, 12, team);
    std::string method = r.method.substr(0, 2);
    method.resize(2, ' ');
    b.replace(12, 2, method);
    b[14] = r.spotFlag.empty() ? ' ' : r.spotFlag[0];
    PutLE16(b, 15, r.position);
    PutLE16(b, 17, 0);
    for (int k = 1; k <= 5; ++k) PutLE16(b, 19 + 2 * (k - 1), r.starters[k]);
    return b;
}

RotationRecord UnpackRotation(const std::string& bytes) {
    std::string b = bytes;
    b.resize(29, ' ');
    RotationRecord r;
    r.team = RTrim(b.substr(0, 12));
    r.method = b.substr(12, 2);
    r.spotFlag = std::string(1, b[14]);
    r.position = GetLE16(b, 15);
    for (int k = 1; k <= 5; ++k) r.starters[k] = GetLE16(b, 19 + 2 * (k - 1));
    return r;
}

namespace {

// Before a replay reads its restart point: the reasons not to play are
// looked for (refusal, "" when none), the set is loaded (which finishes a
// save cut off by a stop and drops results no save counts), the reasons are
// looked for again in the files that finished save put in place, and only
// then is the set saved, so that it has a generation recording where its
// game results end. A refused run writes nothing (the files a save put in
// place are whole files of that save, so a damaged one is refused before).
std::string StartingSet(Session& s, const std::function<std::string()>& refusal) {
    if (std::string why = refusal(); !why.empty() || !Set(s.prefs.StatsStem)) return why;
    const std::string stem = s.prefs.StatsStem;
    if (records::LoadStatsFiles(s) != records::LoadResult::Loaded)
        return "The statistics set " + stem + " cannot be used.|Nothing was played.";
    if (std::string why = refusal(); !why.empty()) return why;
    if (!records::SaveStatsSet(s, {})) return "The statistics set " + stem + " cannot be used.|Nothing was played.";
    return "";
}

} // namespace

std::string StartScheduleRun(Session& s) {
    ShellState& sh = s.shell;
    const std::string path = DataFile(s, sh.SchFile);
    if (!platform::FileExists(path)) return "The schedule file was not found.";
    TeamCheck teams(s);
    if (const std::string why = ScheduleSlotsProblem(path, std::ref(teams)); !why.empty())
        return "Schedule file: " + path + "|" + why + ".|Nothing was played.";
    sh.SimTotalGames = CountSchedGames(path, {});
    KeepCommandLineDelay(s);
    s.mgr.RotationList.clear();
    auto refusal = [&s, &sh]() -> std::string {
        if (!Set(s.prefs.StatsStem)) return "";
        // A replay that was finished and is started again would count its
        // games twice: the set says it holds them all.
        if (records::FinishedSchedule(s) == UpperCase(RTrim(sh.SchFile))) {
            // The last save may have been cut off before its files were all
            // in place: they are put there, or the set would stay without
            // the figures of the games it says it holds.
            records::FinishInterruptedSave(s);
            return "The statistics set " + s.prefs.StatsStem + " already holds|every game of " + sh.SchFile +
                   ".|Nothing was played.";
        }
        if (std::string why = RestartFilesProblem(s, s.prefs.StatsStem); !why.empty())
            return why + ".|Nothing was played.";
        return "";
    };
    if (std::string why = StartingSet(s, refusal); !why.empty()) return why;
    sh.LastSaveMs = s.clock.MonotonicMs();
    std::vector<std::string> rotations;
    std::string problem;
    switch (LoadRestart(s, s.prefs.StatsStem, path, ApplySlotOptions, rotations, &problem)) {
    case RestartResult::Damaged:
        return problem + ".|Nothing was played.";
    case RestartResult::FirstGame:
    case RestartResult::Resumed:
        break;
    case RestartResult::BadSchedule:
        return "Schedule file: " + path + "|is damaged: its size fits no record length.";
    case RestartResult::OtherSchedule:
        return "The restart files of " + s.prefs.StatsStem + "|belong to another schedule.|Nothing was played.";
    case RestartResult::NoGame:
        return "No game of " + sh.SchFile + " is left to play|for " +
               (Set(s.prefs.StatsStem) ? s.prefs.StatsStem : std::string("this run")) +
               " (the filters match none, or|the restart date is gone).|Nothing was played.";
    }
    for (const std::string& r : rotations) s.mgr.RotationList.push_back(UnpackRotation(r));
    sh.ScheduleInUse = TrueValue;
    // The run is a schedule replay as if chosen from the menu: statistics are
    // saved at its end, not after every game.
    s.prefs.Mode = "S";
    manager::SetBothAutoManaged(s);
    return "";
}

std::string StartSeriesRun(Session& s) {
    ShellState& sh = s.shell;
    const std::string path = DataFile(s, sh.SerFile);
    if (!platform::FileExists(path)) return "The series file was not found.";
    sh.SimTotalGames = CountSeriesGames(path);
    s.mgr.RotationList.clear();
    if (!OpenSeries(s, path)) return "Series file: " + path + "|cannot be read.";
    if (const std::string why = SeriesProblem(s, sh.SerLines); !why.empty())
        return "Series file: " + path + "|" + why + ".|Nothing was played.";
    if (std::string why = StartingSet(s, [] { return std::string(); }); !why.empty()) return why;
    KeepCommandLineDelay(s);
    std::string first;
    if (!NextSeriesLine(s, first)) return "Series file: " + path + "|names no pairing.";
    ApplySeriesLine(s, first);
    sh.SeriesInUse = TrueValue;
    s.prefs.Mode = "E";
    manager::SetBothAutoManaged(s);
    return "";
}

bool NextScheduledGame(Session& s) {
    ShellState& sh = s.shell;
    // A restart point before each slot a person manages, and before the first
    // slot of a date of an unattended replay once a checkpoint is due: a stop
    // costs at most about a checkpoint period of play and one date.
    const std::string date = sh.SchDate;
    auto beforeSlot = [&s, &date]() {
        if (s.prefs.TeamNameCount > 0 || (s.shell.SchDate != date && CheckpointDue(s))) SaveRestartFiles(s, false);
    };
    if (NextScheduleGame(s, ApplySlotOptions, beforeSlot)) {
        manager::SetBothAutoManaged(s);
        return true;
    }
    SaveRestartFiles(s, true);
    UpdateSchStatList(s, "DEL", s.prefs.StatsStem, s.prefs.ProtectSch != 0);
    sh.ScheduleInUse = FalseValue;
    return false;
}

void AutoStandings(Session& s) {
    const ShellState& sh = s.shell;
    const Prefs& p = s.prefs;
    if (p.PopUpFlag) return;
    const bool noRefresh = p.NoStandingsRefresh == "Y";
    if (!sh.ScheduleInUse) {
        const int every = p.RefreshStandings > 0 ? p.RefreshStandings : 20;
        const bool last = sh.SimTotalGames > 0 && sh.SchGamesPlayed + 1 >= sh.SimTotalGames;
        if ((sh.SchGamesPlayed + 1) % every == 0 && !last && !noRefresh) Standings(s, false);
        return;
    }
    if (p.TeamNameCount > 0) {
        Standings(s, false);
        return;
    }
    if (sh.SchDate != sh.LastStandingsDate) {
        if (!noRefresh) Standings(s, false);
        s.shell.LastStandingsDate = sh.SchDate;
    }
}

std::string CompletionText(int games) {
    return "Your" + console::NumText(games) + " game simulation is complete! ";
}

void DrawTuningReport(Session& s) {
    const TuningCounters& t = s.tuning;
    console::PrintAt(s, 2, 45, "SB Attempts by Succ.Rate", s.ui.ColorText);
    const char* bands[] = {"< 40%", "40-50:", "50-60:", "60-70:", "70-80:", "80-90:", "90-99:"};
    for (int i = 0; i < 7; ++i) LabelValue(s, 3 + i, 45, bands[i], console::NumText(t.PitchOutBand[i]));

    console::PrintAt(s, 2, 2, "Pos  ERR  Chances    %Err    %Chances", s.ui.ColorText);
    int totE = 0, totC = 0;
    int errs[11] = {}, chances[11] = {};
    for (int p = 1; p <= 9; ++p) {
        errs[p] = s.g.gs.ErrorsByPosition[p];
        chances[p] = errs[p] + static_cast<int>(t.AssistsByPosition[p] + t.PutoutsByPosition[p]);
        totE += errs[p];
        totC += chances[p];
    }
    for (int p = 1; p <= 9; ++p) {
        console::PrintAt(s, p + 2, 2,
                         std::to_string(p) + ":" + console::NumText(errs[p]) + "  " + console::NumText(chances[p]),
                         s.ui.ColorText);
        console::PrintAt(s, p + 2, 23, Pct(errs[p], totE) + "   " + Pct(chances[p], totC), s.ui.ColorText);
    }
    console::PrintAt(s, 12, 2, "Tot:" + console::NumText(totE) + "  " + console::NumText(totC), s.ui.ColorText);

    const std::pair<const char*, int> left[] = {
        {"SB:", t.SB}, {"CS:", t.CS}, {"Catcher Throw. Errs:", t.CatcherThrowErrs}, {"DP:", t.DoublePlayCount},
        {"WP:", t.WildPitchCount}, {"PB:", t.PassedBallCount}, {"PRun:", t.PinchRunCount}, {"Dbl-Sw:", t.DoubleSwitchCount}};
    for (int i = 0; i < 8; ++i) LabelValue(s, 16 + i, 2, left[i].first, console::NumText(left[i].second));

    const std::pair<const char*, int> right[] = {
        {"SacOK:", t.SacOK}, {"SacFail:", t.SacFail}, {"I-Walk1 (load bases):", t.IWalk1Count},
        {"I-Walk2 (get2pit):", t.IWalk2Count}, {"I-Walk3:(general)", t.IWalk3Count}, {"P-Hit:", t.PHitCount},
        {"St-Att-P:", t.StAttPCount}, {"St-Suc-P:", t.StealSucPitcher}};
    for (int i = 0; i < 8; ++i) LabelValue(s, 3 + i, 68, right[i].first, console::NumText(right[i].second));

    const float speed = t.TeamSpeedCount == 0 ? 0.0f : static_cast<float>(t.TeamSpeedSum / t.TeamSpeedCount);
    const float pitch = t.PitchFactorGames == 0 ? 0.0f : t.PitchFactorSum / static_cast<float>(t.PitchFactorGames);
    LabelValue(s, 16, 30, "AvgTeamSpeed:", console::NumText(speed));
    LabelValue(s, 17, 30, "Walk Adj:   ", console::NumText(t.WalkAdj));
    LabelValue(s, 18, 30, "No Walk Adj:", console::NumText(t.NoWalkAdj));
    LabelValue(s, 19, 30, "PitchOut:", console::NumText(t.PitchOut));
    LabelValue(s, 20, 30, "No PitchOut:", console::NumText(t.NoPitchOut));
    LabelValue(s, 21, 30, "Tot shutouts:", console::NumText(t.ShutoutCount));
    LabelValue(s, 22, 30, "Pit-p-Game(DAT):", console::NumText(pitch));

    console::PrintAt(s, 15, 65, "Start. Pit. Removal", s.ui.ColorText);
    const char* reasons[] = {"Bombed early", "Bombed (7+)", "Bombed other", "Pitch Count",
                             "C.G. Reduction", "PH - Gen Reliever", "PH - Closer", "PH (All)"};
    for (int r = 1; r <= 8; ++r) {
        console::PrintAt(s, 15 + r, 64, std::to_string(r) + console::NumText(t.ChangeReasons[r]), s.ui.ColorText);
        if (s.con.Cols() > 99) console::PrintAt(s, 15 + r, 75, reasons[r - 1], s.ui.ColorText);
    }
    LabelValue(s, 24, 75, "HBP:", console::NumText(t.HBP));

    const std::pair<const char*, int> bottom[] = {
        {"Tot MatchUps:", t.TotMatchUps},        {"Pitch Arnd max exceeded:", t.PitchAroundMax},
        {"Pitch Arnd min exceeded:", t.PitchAroundMin}, {"Pitch Around norm range:", t.PitchAroundNorm},
        {"Pitch Arnd (get2pit):", t.PitchArndGet2PitCount}, {"Pitch Arnd (other)  :", t.PitchArndOtherCount},
        {"BrkPt6 > .8:", t.BrkPt6Over08},        {"BrkPt6 > 1.0:", t.BrkPt6Over10},
        {"Lost IW     :", t.LostIWalkCount},     {"PA Walks    :", t.PAWalks}};
    for (int i = 0; i < 10; ++i) LabelValue(s, 25 + i, 1, bottom[i].first, console::NumText(bottom[i].second));
    const std::pair<const char*, int> hands[] = {{"Tight:    ", t.Tight},         {"Non-Tight:", t.NonTight},
                                                 {"R bat vs R pit:", t.RBatRPit}, {"R bat vs L pit:", t.RBatLPit},
                                                 {"L bat vs R pit:", t.LBatRPit}, {"L bar vs L pit:", t.LBatLPit}};
    for (int i = 0; i < 6; ++i) LabelValue(s, 25 + i, 50, hands[i].first, console::NumText(hands[i].second));
}

void SimulationEnd(Session& s) {
    Prefs& p = s.prefs;
    ShellState& sh = s.shell;
    s.loop.RedrawAtStart = TrueValue;
    if (p.DebugOption == "Y") {
        console::ClearScreen(s);
        DrawTuningReport(s);
        s.con.Present();
        s.in.Wait();
        console::ClearScreen(s);
    }
    records::ResetSimCounters(s);
    const bool noRefresh = p.NoStandingsRefresh == "Y";
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    if (p.PopUpFlag) {
        console::DispWindow(s, r0 + 11, c0 + 16, r0 + 14, c0 + 65, s.ui.ColorWindow, "", "", 1, 0, 0);
        console::PrintAt(s, r0 + 12, c0 + 21, CompletionText(sh.SchGamesPlayed), s.ui.ColorMsgBox);
        console::PrintAt(s, r0 + 13, c0 + 21, "Select an Option from the list below.", s.ui.ColorMsgBox);
    } else if (!noRefresh) {
        console::PrintAt(s, r0 + 19, c0 + 21, CompletionText(sh.SchGamesPlayed), s.ui.ColorMsgBox);
        s.clock.SleepMs(1000);
        Standings(s, false);
    }
    if (Set(p.StatsStem)) {
        if (s.hooks.CloseGameResultFile) s.hooks.CloseGameResultFile(s);
        s.loop.GameResultOpen = FalseValue;
        if (s.hooks.SaveStatsFiles) s.hooks.SaveStatsFiles(s);
    }
    if (noRefresh) s.loop.EndProgram = TrueValue;
}

void WriteRestartPoint(Session& s) {
    SaveRestartFiles(s, false);
    UpdateSchStatList(s, " ", s.prefs.StatsStem, s.prefs.ProtectSch != 0);
}

void InstallSeasonHooks(Session& s) {
    if (!s.hooks.QuitPending) s.hooks.QuitPending = [](Session& ss) { QuitPending(ss); };
    if (!s.hooks.PostGameMenu) s.hooks.PostGameMenu = [](Session& ss) { return PostGameMenu(ss); };
    auto& h = s.hooks;
    if (!h.RecordStandings) h.RecordStandings = [](Session& ss, int v, int hr) { RecordStandings(ss, v, hr); };
    if (!h.Standings) h.Standings = [](Session& ss, bool interactive) { Standings(ss, interactive); };
    if (!h.AutoStandings) h.AutoStandings = [](Session& ss) { AutoStandings(ss); };
    if (!h.ApplyOptionLine) h.ApplyOptionLine = [](Session& ss, const std::string& l) { ApplySeriesLine(ss, l); };
    if (!h.NextScheduledGame) h.NextScheduledGame = [](Session& ss) { return NextScheduledGame(ss); };
    if (!h.SimulationEnd) h.SimulationEnd = [](Session& ss) { SimulationEnd(ss); };
    if (!h.WriteRestartPoint) h.WriteRestartPoint = [](Session& ss) { WriteRestartPoint(ss); };
}

} // namespace krv::shell
