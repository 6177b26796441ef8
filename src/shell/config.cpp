/*
 * Turns the lines of BASEBALL.CFG into preferences. ConfigLoad sets the defaults first, reads the
 * file and passes its lines to ConfigLoadLines, which tries each line against the Keys table and
 * lets the first matching entry store its value. A line that no key takes goes to the
 * league-average reader. Numbers with limits pass through Ranged, which leaves the setting alone
 * when the figure is bad, so the defaults must be in place before the lines are applied. Problems
 * are collected as message texts and never stop the load.
 */
#include "shell/config.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "console/text.h"
#include "engine/league_avg.h"
#include "platform/files.h"
#include "platform/process.h"
#include "shell/text_util.h"

namespace krv::shell {
namespace {

// One preference line: the upper-cased text the keys are matched on and the
// line as written (program commands keep their case: program names are
// case-sensitive here).
struct CfgLine {
    // Both members refer to strings of the loop in ConfigLoadLines, so a CfgLine must not be kept
    // beyond the line it was made for.
    const std::string& upper;
    const std::string& written;
};

std::string ProgramCommand(const std::string& value) { return RTrim(value) + " "; }

std::string FolderValue(const std::string& value) {
    std::string f = RTrim(value);
    // An empty value means the current folder, as it does by default.
    if (f.empty()) return f;
    if (f.back() != '\\' && f.back() != '/') f += '\\';
    return f;
}

// Only an N at the value column switches a setting off. Any other character there switches it on,
// so TEXT-MODE=N is off and TEXT-MODE=Y is on.
int OnOff(const std::string& line, int col) { return Mid(line, col, 1) == "N" ? FalseValue : TrueValue; }
// Columns count from 1. A len of -1 takes the rest of the line, for values of no fixed width.
int Number(const std::string& line, int col, int len = -1) { return ToWhole(console::Val(Mid(line, col, len))); }

// For a console figure that is too small; kept is the size in force, which stays. A width that is
// too large is reported by Ranged instead.
std::string SizeWarning(const char* key, int value, int minimum, int kept, const char* unit) {
    return std::string("Warning: ") + key + std::to_string(value) + " in BASEBALL.CFG is below " +
           std::to_string(minimum) + ";|the console keeps " + std::to_string(kept) + " " + unit + ".";
}

// A number setting whose value must lie in lo..hi: out of range (a figure that
// overflows included) the setting keeps the value it has, and the warning
// names the line and the range.
void Ranged(int& setting, const CfgLine& l, int col, int len, int lo, int hi, std::vector<std::string>& warnings) {
    // M-MODE-DELAY=9 reads 9 from column 14, which is outside 0..7, so the delay stays at its
    // default of 3 and a warning is added.
    const int n = Number(l.upper, col, len);
    if (n >= lo && n <= hi) {
        setting = n;
        return;
    }
    // Quotes the line only as far as the value was read: with col 14 and len 1 that is the first
    // 14 characters. Without a fixed length the whole line is quoted. The written text is used so
    // that the user recognises the line.
    const std::string line = RTrim(l.written.substr(0, static_cast<std::size_t>(len < 0 ? std::string::npos : col - 1 + len)));
    warnings.push_back("Warning: " + line + " in BASEBALL.CFG is not|a value from " + std::to_string(lo) + " to " +
                       std::to_string(hi) + "; " + std::to_string(setting) + " is kept.");
}

void ReadHilite(Prefs& p, const std::string& line, std::vector<std::string>& warnings) {
    // Seven fields of six characters, each followed by one separating column, hence the step of 7.
    // They fill thresholds 1..7; slot 0 is not touched.
    static constexpr int Cols[7] = {11, 18, 25, 32, 39, 46, 53};
    for (int i = 0; i < 7; ++i) p.HiliteThresholds[static_cast<std::size_t>(i + 1)] = Number(line, Cols[i], 6);
    auto& h = p.HiliteThresholds;
    // A line without a seventh figure gets 20, the same value ConfigDefaults gives that slot. Keep
    // the two in step.
    if (h[7] == 0) h[7] = 20;
    if (h[1] == 0 || h[2] == 0 || h[3] == 0 || h[4] == 0 || h[6] == 0)
        warnings.push_back("Warning: Problem with HILITE line of BASEBALL.CFG!");
}

// One recognised key. Matching is by prefix and stops at the first hit, so a new key that begins
// with the whole text of another must stand before it in the table.
struct Key {
    const char* text;
    // Counted from 1: EDITOR= has seven characters, so its value starts at 8. For on/off keys one
    // separator column is skipped, so AUTOCOACH, nine long, has its value at 11. HILITE has 0
    // because ReadHilite knows its own columns.
    int col;                // first column of the value
    bool consoleSize;       // ignored on a re-read
    // A plain function pointer, so the handlers cannot capture anything; all they need comes in as
    // arguments.
    void (*apply)(Session&, const CfgLine&, int col, std::vector<std::string>&);
};

// Wraps a table entry's body in a lambda with the short names s, l, c, w and p; the void casts
// silence warnings about those a body leaves unused. A comma in a body must be inside parentheses,
// since braces do not keep the preprocessor from splitting the argument there.
#define KRV_KEY(body) [](Session& s, const CfgLine& l, int c, std::vector<std::string>& w) { \
    Prefs& p = s.prefs; (void)p; (void)l; (void)c; (void)w; body; }

// The keys in matching order: the first key whose text starts the line takes it.
const Key Keys[] = {
    {"EDITOR=", 8, false, KRV_KEY(p.EditorCmd = ProgramCommand(Mid(l.written, c)))},
    {"M-MODE-SOUND=", 14, false, KRV_KEY(p.SoundOption = Mid(l.upper, c, 1))},
    {"M-MODE-DELAY=", 14, false, KRV_KEY(Ranged(p.ManualDelay, l, c, 1, 0, MaxDelay, w))},
    {"CONSOLE-ROWS=", 14, true, KRV_KEY({
         const int n = Number(l.upper, c, 2);
         if (n < MinConsoleRows) w.push_back(SizeWarning("CONSOLE-ROWS=", n, MinConsoleRows, p.ConsoleRows, "rows"));
         else p.ConsoleRows = n;
     })},
    {"CONSOLE-COLS=", 14, true, KRV_KEY({
         const int n = Number(l.upper, c);
         if (n < MinConsoleCols) w.push_back(SizeWarning("CONSOLE-COLS=", n, MinConsoleCols, p.ConsoleCols, "columns"));
         else Ranged(p.ConsoleCols, l, c, -1, MinConsoleCols, MaxConsoleCols, w);
     })},
    {"TEXT-MODE", 11, true, KRV_KEY(if (OnOff(l.upper, c)) { p.ConsoleRows = 25; p.ConsoleCols = 80; })},
    {"RETRO-MODE", 12, true, KRV_KEY(if (OnOff(l.upper, c)) { p.ConsoleRows = 25; p.ConsoleCols = 80; p.RetroMode = "Y"; })},
    {"WORDPAD=", 9, false, KRV_KEY(p.WordPadCmd = ProgramCommand(Mid(l.written, c)))},
    {"FIREWORKS=", 11, false, KRV_KEY(p.FireworksOption = Mid(l.upper, c, 1))},
    {"DISPLAY-FATIGUE=", 17, false, KRV_KEY(p.DisplayFatigue = Mid(l.upper, c, 1))},
    {"FIELD-PHOTO=", 13, false, KRV_KEY(p.FieldPhoto = RTrim(Mid(l.upper, c)))},
    {"AUX=", 5, false, KRV_KEY(p.AuxCmd = ProgramCommand(Mid(l.written, c)))},
    {"HOME-RUN-WAV=", 14, false, KRV_KEY(p.HomeRunWav = Mid(l.upper, c))},
    {"LPT=", 5, false, KRV_KEY(p.LptPort = Number(l.upper, c, 1))},
    {"STAT-TEAM-LIMIT=", 17, false, KRV_KEY(p.TeamTableLimit = Number(l.upper, c))},
    {"DATA-PATH=", 11, false, KRV_KEY(p.DataPath = FolderValue(Mid(l.upper, c)))},
    {"WRITE-PATH=", 12, false, KRV_KEY(p.WritePath = FolderValue(Mid(l.upper, c)))},
    {"ANNOUNCER=", 11, false, KRV_KEY(p.AnnouncerOption = RTrim(Mid(l.upper, c)))},
    {"OVERRIDE-LOGO-DIR=", 19, false, KRV_KEY(p.LogoDirOverride = RTrim(Mid(l.upper, c)))},
    {"REGULATION-INNINGS=", 20, false, KRV_KEY(Ranged(p.RegulationInnings, l, c, -1, 1, MaxInningKept, w))},
    {"COLOR-SCHEME=", 14, false, KRV_KEY(Ranged(p.ColorScheme, l, c, 1, 1, 6, w))},
    {"REFRESH-STANDINGS=", 19, false, KRV_KEY({
         // The standings come every this many games: 0 (or less) would divide
         // by zero, so it keeps the default.
         const int n = Number(l.upper, c);
         p.RefreshStandings = n > 0 ? n : 20;
     })},
    {"PARK-EFFECTS=", 14, false, KRV_KEY(p.ParkEffects = Mid(l.upper, c, 1))},
    {"ALTERNATE-FONT=", 16, false, KRV_KEY(p.AlternateFont = Mid(l.upper, c, 1))},
    {"DEADBALL-ADJ=", 14, false, KRV_KEY(p.DeadballAdj = Mid(l.upper, c, 1))},
    {"PROTECT-SCH", 13, false, KRV_KEY(p.ProtectSch = OnOff(l.upper, c))},
    {"FORCE-SCOREBOARD", 18, false, KRV_KEY(p.ForceScoreboard = OnOff(l.upper, c))},
    {"FORCE-LINEUP", 14, false, KRV_KEY(p.ForceLineup = OnOff(l.upper, c))},
    {"STRICT-CLOSER-RULE", 20, false, KRV_KEY(p.StrictCloserRule = OnOff(l.upper, c))},
    {"DAYS-OFF-RULE", 15, false, KRV_KEY(p.DaysOffRule = OnOff(l.upper, c))},
    {"WARMUP-RULE", 13, false, KRV_KEY(p.WarmupRule = OnOff(l.upper, c))},
    {"BATTER-OVERUSE", 16, false, KRV_KEY(p.BatterOveruse = OnOff(l.upper, c))},
    {"HOME-FIELD-FACTOR", 19, false, KRV_KEY(p.HomeFieldFactor = HomeFieldValue(Mid(l.upper, c)))},
    {"AUTOCOACH", 11, false, KRV_KEY(p.AutoCoach = OnOff(l.upper, c))},
    {"AUTODEFENSE", 13, false, KRV_KEY(p.AutoDefense = OnOff(l.upper, c))},
    {"OUT-OF-POSITION-MSG", 21, false, KRV_KEY(p.OutOfPositionMsg = OnOff(l.upper, c))},
    {"NO-DOUBLE-SWITCH", 18, false, KRV_KEY(p.NoDoubleSwitch = OnOff(l.upper, c))},
    {"STARTERS-MAY-RELIEVE", 22, false, KRV_KEY(p.StartersMayRelieve = OnOff(l.upper, c))},
    {"HILITE", 0, false, KRV_KEY(ReadHilite(p, l.upper, w))},
};
#undef KRV_KEY

} // namespace

std::string DefaultEditorCmd() {
    for (const char* var : {"VISUAL", "EDITOR"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset. The command is not looked up here;
        // RunInTerminal does that before it starts the program.
        if (v && *v) return ProgramCommand(v);
    }
    for (const char* prog : {"nano", "vi"})
        if (!platform::FindOnPath(prog).empty()) return std::string(prog) + " ";
    return "";
}

std::string DefaultWordPadCmd() { return platform::FindOnPath("xdg-open").empty() ? "" : "xdg-open "; }

void ConfigDefaults(Prefs& p) {
    // Slot 0 is a filler: the thresholds are counted from 1, as ReadHilite stores them.
    p.HiliteThresholds = {0, 5, 3, 7, 4, 2, 14, 20};
    p.LptPort = 1;
    p.RegulationInnings = 9;
    p.EditorCmd = DefaultEditorCmd();
    p.WordPadCmd = DefaultWordPadCmd();
    p.StarBoxFile = "STARBOX.TXT";
    p.FieldPhoto = "field1.jpg";
    p.FireworksOption = p.ParkEffects = p.SoundOption = p.DisplayFatigue = p.DeadballAdj = p.AnnouncerOption = "Y";
    p.AlternateFont = p.RetroMode = "N";
    // This and the other settings read through Ranged need defaults inside their ranges, because a
    // bad line leaves the default in force.
    p.ManualDelay = 3;
    p.LogoDirOverride.clear();
    p.HomeFieldFactor = 3;
    p.ColorScheme = 5;
    p.RefreshStandings = 20;
    p.ProtectSch = p.ForceScoreboard = p.ForceLineup = p.StrictCloserRule = p.DaysOffRule = p.WarmupRule =
        p.BatterOveruse = p.AutoCoach = p.AutoDefense = p.NoDoubleSwitch = p.StartersMayRelieve = FalseValue;
    p.OutOfPositionMsg = TrueValue;
}

std::vector<std::string> ConfigLoadLines(Session& s, const std::vector<std::string>& lines, bool reread) {
    std::vector<std::string> warnings;
    // A re-read starts its league averages from nothing instead of adding to those of the load
    // before.
    s.league.LeagueAverageCount = 0;
    for (const std::string& written : lines) {
        if (written.empty()) continue;
        const std::string upper = UpperCase(written);
        const CfgLine line{upper, written};
        bool taken = false;
        for (const Key& k : Keys) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test. A line with a leading blank matches no key.
            if (upper.rfind(k.text, 0) != 0) continue;
            taken = true;
            // A console-size line on a re-read is skipped but still counts as taken; otherwise it
            // would be handed to the league-average reader below.
            if (!(k.consoleSize && reread)) k.apply(s, line, k.col, warnings);
            break;
        }
        if (!taken) engine::AddLeagueAverageLine(s.league, upper, warnings);
    }
    return warnings;
}

void ConfigLoad(Session& s, bool reread, const std::function<void(const std::string&)>& warn) {
    ConfigDefaults(s.prefs);
    const std::string path = platform::ResolvePath(s.prefs.HomeFolder, "BASEBALL.CFG");
    // A missing file is normal and leaves the defaults without a word; a file that exists but
    // cannot be read gets a warning.
    if (!platform::FileExists(path)) return;
    const auto lines = platform::ReadTextLines(path);
    if (!lines) {
        if (warn) warn("Warning: BASEBALL.CFG could not be read;|the default preferences are used.");
        return;
    }
    // By now every line has been applied, so a warning shown here cannot hold up the settings
    // after it.
    for (const std::string& w : ConfigLoadLines(s, *lines, reread))
        if (warn) warn(w);
}

} // namespace krv::shell
