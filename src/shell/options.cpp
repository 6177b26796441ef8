/*
 * Turns text such as "/V:ABC /N:3" into settings of the session. ParseCmdLine cuts the text into
 * the 1-based token table in s.prefs, ParseOptions runs the tokens against the Options table, and
 * DeriveSettings then works out what depends on several options together, so it has to come last.
 * Settings carry over from one option string to the next, apart from the few that ParseOptions
 * resets first. The checks made ahead of play share the table and ValueProblem but leave the
 * session alone. The managed teams are kept as a packed 1-based list with its count.
 */
#include "shell/options.h"

#include <cctype>

#include "console/colors.h"
#include "console/text.h"
#include "platform/files.h"
#include "shell/config.h"
#include "shell/text_util.h"

namespace krv::shell {
namespace {

// What one parse collects besides the settings it writes directly.
struct ParseLocals {
    // Empty means the option was not given, and the setting then keeps its value. The texts wait
    // here until all tokens are read, when DeriveSettings checks the console size and converts the
    // home field.
    std::string fireworks, cols, rows, homeField;
    std::vector<std::string> warnings;
};

enum class Match { Contains, Anywhere };

// What an option's value is, for the checks made before it is applied.
enum class Value {
    Any,
    FileName, // a name inside its folder
    Folder,   // any folder on the command line
    Count,    // a number of games
    Delay,    // a play-by-play speed
};

struct Option {
    // The slash and the colon are part of the match, so "/VP:3" matches "/VP:" but not "/P:".
    const char* text;       // "/V:" (matched when the token contains it)
    const char* flag;       // the flag form ("/AUL"), nullptr when there is none
    // Applied without going through ValueProblem. That holds because the entries with a flag form
    // are all Value::Any and not runOnly; a new flag entry of another kind would need its own
    // check.
    const char* flagValue;  // the value the flag form sets
    Value value;
    // The option names the run itself (its schedule, series, statistics set
    // or folders): only the command line and the options file may give it.
    bool runOnly;
    // A plain function pointer, so the lambdas of the table cannot capture anything and reach the
    // session only through their parameters.
    void (*apply)(Session&, ParseLocals&, const std::string& value);
};

// The body is one macro argument: a comma outside parentheses would split it. The casts to void
// quiet the warnings for bodies that use neither p nor loc.
#define KRV_SET(body) [](Session& s, ParseLocals& loc, const std::string& v) { \
    Prefs& p = s.prefs; (void)p; (void)loc; body; }

// Only converts. For counts and delays ValueProblem has already tested the unconverted number; the
// console size is tested after this conversion, in ApplyConsoleSize.
int NumberOf(const std::string& v) { return ToWhole(console::Val(v)); }


// The options in matching order; a token may match several.
const Option Options[] = {
    {"/P:", nullptr, nullptr, Value::Folder, true, KRV_SET(p.DataPath = v)},
    {"/PW:", nullptr, nullptr, Value::Folder, true, KRV_SET(p.WritePath = v)},
    {"/V:", nullptr, nullptr, Value::FileName, false, KRV_SET(s.shell.VisTeamFile = v)},
    {"/H:", nullptr, nullptr, Value::FileName, false, KRV_SET(s.shell.HomeTeamFile = v)},
    {"/N:", nullptr, nullptr, Value::Count, false, KRV_SET(s.shell.SlotGames = NumberOf(v))},
    {"/SCH:", nullptr, nullptr, Value::FileName, true, KRV_SET(s.shell.SchFile = v)},
    {"/SER:", nullptr, nullptr, Value::FileName, true, KRV_SET(s.shell.SerFile = v)},
    {"/ST:", nullptr, nullptr, Value::FileName, true, KRV_SET(p.StatsStem = v)},
    {"/STB:", nullptr, nullptr, Value::FileName, false, KRV_SET(p.StarBoxFile = v)},
    {"/BX:", nullptr, nullptr, Value::FileName, false, KRV_SET(p.BoxScoreFile = v)},
    {"/SC:", nullptr, nullptr, Value::FileName, false, KRV_SET(p.ScoreCardFile = v)},
    {"/LS:", nullptr, nullptr, Value::FileName, false, KRV_SET(p.LineScoreFile = v)},
    {"/SP:", nullptr, nullptr, Value::Any, false, KRV_SET(p.RotationMethod = v)},
    {"/VP:", nullptr, nullptr, Value::Any, false, KRV_SET(p.VisStarter = v)},
    {"/HP:", nullptr, nullptr, Value::Any, false, KRV_SET(p.HomeStarter = v)},
    {"/AUL:", "/AUL", "Y", Value::Any, false, KRV_SET(p.AutoLineupBoth = v)},
    {"/AL:", "/AL", "Y", Value::Any, false, KRV_SET(p.AutoLineupBoth = v)},
    {"/VAL:", "/VAL", "Y", Value::Any, false, KRV_SET(p.AutoLineupVis = v)},
    {"/HAL:", "/HAL", "Y", Value::Any, false, KRV_SET(p.AutoLineupHome = v)},
    {"/ABO:", "/ABO", "Y", Value::Any, false, KRV_SET(p.BattingOrderBoth = v)},
    {"/VBO:", "/VBO", "Y", Value::Any, false, KRV_SET(p.BattingOrderVis = v)},
    {"/HBO:", "/HBO", "Y", Value::Any, false, KRV_SET(p.BattingOrderHome = v)},
    {"/FOC:", "/FOC", "Y", Value::Any, false, KRV_SET(p.PerfFocus = v)},
    {"/SPT:", "/SPT", "Y", Value::Any, false, KRV_SET(p.RotationFlagBoth = v)},
    {"/VSPT:", "/VSPT", "Y", Value::Any, false, KRV_SET(p.RotationFlagVis = v)},
    {"/HSPT:", "/HSPT", "Y", Value::Any, false, KRV_SET(p.RotationFlagHome = v)},
    {"/VAM:", "/VAM", "Y", Value::Any, false, KRV_SET(p.VisAutoManaged = v)},
    {"/HAM:", "/HAM", "Y", Value::Any, false, KRV_SET(p.HomeAutoManaged = v)},
    {"/VM:", nullptr, nullptr, Value::Any, false, KRV_SET(p.VisManagedItem = v)},
    {"/HM:", nullptr, nullptr, Value::Any, false, KRV_SET(p.HomeManagedItem = v)},
    {"/DH:", "/DH", "H", Value::Any, false, KRV_SET(p.DHRule = v)},
    {"/DEL:", nullptr, nullptr, Value::Delay, false, KRV_SET({ p.ManualDelay = NumberOf(v); p.DelayGiven = TrueValue; })},
    {"/C:", "/C", "Y", Value::Any, false, KRV_SET(loc.fireworks = v)},
    {"/S:", "/S", "Y", Value::Any, false, KRV_SET(p.SoundOption = v)},
    {"/PG:", "/PG", "Y", Value::Any, false, KRV_SET(p.PauseAfterGame = v)},
    {"/PD:", "/PD", "Y", Value::Any, false, KRV_SET(p.PauseAfterDate = v)},
    {"/ERA:", nullptr, nullptr, Value::Any, false, KRV_SET(p.EraNorm = v)},
    {"/CC:", nullptr, nullptr, Value::Any, false, KRV_SET(loc.cols = v)},
    {"/CR:", nullptr, nullptr, Value::Any, false, KRV_SET(loc.rows = v)},
    {"/X:", "/X", "Y", Value::Any, false, KRV_SET(p.NoStandingsRefresh = v)},
    {"/T:", "/T", "Y", Value::Any, false, KRV_SET(loc.homeField = v)},
    {"/AUR:", "/AUR", "H", Value::Any, false, KRV_SET(p.AutoRunnerRule = v)},
};
#undef KRV_SET

const char* SourceName(OptionSource src) {
    switch (src) {
    case OptionSource::CommandLine: return "the command line";
    case OptionSource::SeriesLine: return "a series line";
    case OptionSource::ScheduleSlot: return "a schedule slot";
    }
    // The switch has no default, so a source added to the enum without a case here would give an
    // empty phrase in the message.
    return "";
}

// Why the value of one option may not be used, or "" when it may. Names must
// stay inside their folder; counts and delays within what the run can hold,
// so that no game counter overflows; and a series line or schedule slot may
// not switch the run to another schedule, series, statistics set or folder
// (that would end the replay or split its statistics between two sets).
std::string ValueProblem(const Option& o, const std::string& tok, const std::string& value, OptionSource src) {
    // Comes before the look at the value, so a schedule slot with a bare "/ST:" is refused too,
    // although an empty name would pass below.
    if (o.runOnly && src != OptionSource::CommandLine)
        return "the option " + tok + " may not be given in " + SourceName(src);
    const double n = console::Val(value);
    switch (o.value) {
    case Value::FileName:
        // An empty name is allowed: "/BX:" with nothing after it clears the file name.
        if (!value.empty() && !platform::IsPlainName(value)) return "the option " + tok + " names a file outside its folder";
        break;
    case Value::Count:
        // No games would leave the run waiting at the post-game menu; more
        // than this overflow the game counters.
        if (!(n >= 1 && n <= MaxSlotGames))
            return "the option " + tok + " is not a number of games from 1 to " + std::to_string(MaxSlotGames);
        break;
    case Value::Delay:
        if (n < 0 || n > MaxDelay) return "the option " + tok + " is not a delay from 0 to " + std::to_string(MaxDelay);
        break;
    // Nothing is tested for these here. Both Folder options are also runOnly, so by this point
    // they come from the command line or the options file.
    case Value::Any:
    case Value::Folder:
        break;
    }
    return "";
}

// ValueProblem words its answer to fit inside a sentence; a warning starts with it. The cast to
// unsigned char is needed because toupper is undefined for negative char values.
void Capitalise(std::string& t) {
    if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
}

// Expects the token upper-cased and without its padding, as ParseOptions passes it.
void ApplyToken(Session& s, ParseLocals& loc, const std::string& tok, OptionSource src) {
    for (const Option& o : Options) {
        const std::string text = o.text;
        if (tok.find(text) != std::string::npos) {
            // The value is what follows the option text: for "/V:ABC" the text has 3 characters,
            // so the value starts at the 4th and is "ABC".
            const std::string value = Mid(tok, static_cast<int>(text.size()) + 1);
            if (std::string why = ValueProblem(o, tok, value, src); !why.empty()) {
                Capitalise(why);
                loc.warnings.push_back(why + ";|it is ignored.");
                // A refused option leaves the setting as it was. After a bad "/N:", for instance,
                // SlotGames is still the 1 that ParseOptions put there.
                continue;
            }
            o.apply(s, loc, value);
        } else if (o.flag && tok == o.flag) {
            // The flag form has to be the whole token: "/AUL" sets "Y", while "/AULX" matches
            // neither form and is passed over without a warning.
            o.apply(s, loc, o.flagValue);
        }
    }
    // The two flags are recognised anywhere in a token.
    if (tok.find("/DEBUG") != std::string::npos) s.prefs.DebugOption = "Y";
    if (tok.find("/NOOPT") != std::string::npos) s.prefs.NoOptionsOption = "Y";
}

// The tokens of an option string (see ParseCmdLine), as typed.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    bool inToken = false;
    for (char c : text) {
        // A slash starts a new token even in the middle of a value, so "/P:C:/X" gives "/P:C:" and
        // "/X". Folders have to be written with backslashes.
        if (c == '/') {
            // The token table has 20 places: the rest of the text is ignored.
            if (static_cast<int>(tokens.size()) == MaxOptionTokens) break;
            tokens.emplace_back("/");
            inToken = true;
        } else if (c == ' ') {
            // What follows a blank is dropped up to the next slash: "/V:AB CD /N:3" gives "/V:AB"
            // and "/N:3". A value can therefore hold no blanks.
            inToken = false;
        } else if (inToken) {
            tokens.back() += c;
        }
    }
    return tokens;
}

// The name is cut at its dot first and then to 8 characters, so "LONGTEAMNAME.X" becomes
// "LONGTEAM". DeriveSettings and OptionTeamName both cut with this, which keeps their names
// comparable.
std::string TeamFileName(const std::string& name) { return BeforeDot(name).substr(0, 8); }

void ApplyConsoleSize(Prefs& p, ParseLocals& loc) {
    if (!loc.cols.empty()) {
        const int n = NumberOf(loc.cols);
        // Numbers outside 1 to 199 are dropped without a word; only those from 1 up to the minimum
        // get a warning. The rows below work the same way with 1 to 99.
        if (n > 0 && n < 200) {
            if (n < MinConsoleCols)
                loc.warnings.push_back("Warning: The option /CC:" + std::to_string(n) + " is below " +
                                       std::to_string(MinConsoleCols) + " columns;|the console keeps " +
                                       std::to_string(p.ConsoleCols) + " columns.");
            else
                p.ConsoleCols = n;
        }
    }
    if (!loc.rows.empty()) {
        const int n = NumberOf(loc.rows);
        if (n > 0 && n < 100) {
            if (n < MinConsoleRows)
                loc.warnings.push_back("Warning: The option /CR:" + std::to_string(n) + " is below " +
                                       std::to_string(MinConsoleRows) + " rows;|the console keeps " +
                                       std::to_string(p.ConsoleRows) + " rows.");
            else
                p.ConsoleRows = n;
        }
    }
}

// Trims the stored item in place, then edits the managed-team list: "+" adds the team, "-" removes
// it, and other text leaves the list alone.
void ApplyManagedItem(Prefs& p, std::string& item, const std::string& team) {
    item = RTrim(item);
    if (item == "+") {
        // AddTeamToList does not look for duplicates itself. A name entered twice would survive a
        // later "-", because DropTeamName removes one entry.
        if (!InTeamList(p, team)) AddTeamToList(p, team);
    } else if (item == "-") {
        DropTeamName(p, team);
    }
}

std::string EndFolder(std::string f) {
    // File names are appended directly to these paths, so the backslash must be there. An empty
    // path stays empty, since a lone backslash would mean the root of the drive.
    if (!f.empty() && f.back() != '\\') f += '\\';
    return f;
}

bool IsOrderMode(const std::string& m) { return m == "Y" || m == "C" || m == "F"; }

// Runs after every option string, on settings that may already have been derived, so each step
// must give the same result when repeated: EndFolder adds no second backslash, and the file names
// lose their extension before one is added.
void DeriveSettings(Session& s, ParseLocals& loc) {
    Prefs& p = s.prefs;
    ShellState& sh = s.shell;
    if (!loc.homeField.empty()) p.HomeFieldFactor = HomeFieldValue(loc.homeField);
    sh.VisTeamFile = TeamFileName(sh.VisTeamFile);
    sh.HomeTeamFile = TeamFileName(sh.HomeTeamFile);
    ApplyConsoleSize(p, loc);
    p.EraNorm = RTrim(p.EraNorm);
    // Needs the team names already cut above, because the cut name is what goes into the managed
    // list.
    ApplyManagedItem(p, p.VisManagedItem, sh.VisTeamFile);
    ApplyManagedItem(p, p.HomeManagedItem, sh.HomeTeamFile);
    p.DataPath = EndFolder(p.DataPath);
    p.WritePath = EndFolder(p.WritePath);
    if (!sh.SchFile.empty()) {
        sh.ScheduleInUse = TrueValue;
        // Any extension typed is replaced: "ABC", "ABC.SCH" and "ABC.TXT" all give "ABC.SCH". The
        // series file is treated alike.
        sh.SchFile = RTrim(BeforeDot(sh.SchFile)) + ".SCH";
    }
    if (!sh.SerFile.empty()) {
        sh.SeriesInUse = TrueValue;
        sh.SerFile = RTrim(BeforeDot(sh.SerFile)) + ".SER";
    }
    if (!p.StatsStem.empty())
        p.StatsStem = p.StatsStem.find('.') != std::string::npos ? BeforeDot(p.StatsStem) : RTrim(p.StatsStem);
    if (p.RotationMethod.empty()) p.RotationMethod = "S5";
    p.SoundOn = p.SoundOption == "Y" ? TrueValue : FalseValue;
    auto& tm = s.g.tm;
    // Index 1 is the visiting team and 2 the home team. These flags are only switched on here;
    // ResetSession switches them off.
    if (p.AutoLineupBoth == "Y") tm.AutoLineupFlag[1] = tm.AutoLineupFlag[2] = TrueValue;
    if (p.AutoLineupVis == "Y") tm.AutoLineupFlag[1] = TrueValue;
    if (p.AutoLineupHome == "Y") tm.AutoLineupFlag[2] = TrueValue;
    // The option for both teams goes first so that one for a single side can override it: "/ABO:Y
    // /VBO:F" leaves "F" for the visitors and "Y" for the home team. Other letters change nothing.
    if (IsOrderMode(p.BattingOrderBoth)) tm.BattingOrderMode[1] = tm.BattingOrderMode[2] = p.BattingOrderBoth;
    if (IsOrderMode(p.BattingOrderVis)) tm.BattingOrderMode[1] = p.BattingOrderVis;
    if (IsOrderMode(p.BattingOrderHome)) tm.BattingOrderMode[2] = p.BattingOrderHome;
    if (p.PauseAfterGame != "Y") p.PauseAfterGame = "N";
    if (p.PauseAfterDate != "Y") p.PauseAfterDate = "N";
    // Performance focusing is shown in read-only fields of the option forms,
    // which accept only "Y" or "N".
    if (p.PerfFocus != "Y") p.PerfFocus = "N";
    if (!loc.fireworks.empty()) p.FireworksColor = loc.fireworks;
    console::SetColors(s.ui, p.ColorScheme);
    console::ApplyFixedColors(s.ui);
}

} // namespace

int ParseCmdLine(Session& s, const std::string& text) {
    const std::vector<std::string> tokens = Tokens(text);
    // Reads the uncut token, so the file name keeps its case and is not limited to
    // OptionTokenLength. With a second token in the text, "/CMD:" is not taken as the options
    // file.
    if (tokens.size() == 1 && UpperCase(tokens[0].substr(0, 5)) == "/CMD:") s.prefs.CommandFileName = tokens[0].substr(5);
    // Fills all the places, not just the ones used, so no token of an earlier, longer string stays
    // behind. The resize both pads short tokens and cuts long ones.
    for (int i = 1; i <= MaxOptionTokens; ++i) {
        std::string t = i <= static_cast<int>(tokens.size()) ? tokens[static_cast<std::size_t>(i - 1)] : "";
        t.resize(OptionTokenLength, ' ');
        s.prefs.OptionTokens[i] = t;
    }
    return static_cast<int>(tokens.size());
}

std::vector<std::string> ParseOptions(Session& s, int count, OptionSource src) {
    Prefs& p = s.prefs;
    // These belong to one option string and must not carry over. Otherwise a "+" from one schedule
    // slot would add the next slot's team as well, and a slot without "/N:" would repeat the
    // previous number of games.
    p.VisManagedItem.clear();
    p.HomeManagedItem.clear();
    s.shell.SlotGames = 1;
    p.DelayGiven = FalseValue;
    ParseLocals loc;
    if (count > MaxOptionTokens) count = MaxOptionTokens;
    for (int i = 1; i <= count; ++i) {
        p.OptionTokens[i] = UpperCase(p.OptionTokens[i]);
        // The blank padding has to go before matching, or the exact comparison with a flag such as
        // "/AUL" would fail.
        ApplyToken(s, loc, RTrim(p.OptionTokens[i]), src);
    }
    DeriveSettings(s, loc);
    return loc.warnings;
}

std::vector<std::string> ApplyOptionString(Session& s, const std::string& text, OptionSource src) {
    // Overwrites the token table, so the tokens of the previous string are gone afterwards; the
    // settings they made remain.
    const int n = ParseCmdLine(s, text);
    return ParseOptions(s, n, src);
}

namespace {

// The tokens of text as ParseOptions reads them: cut to their length,
// upper-cased, trimmed.
std::vector<std::string> ReadTokens(const std::string& text) {
    std::vector<std::string> tokens = Tokens(text);
    for (std::string& tok : tokens) tok = RTrim(UpperCase(tok.substr(0, OptionTokenLength)));
    return tokens;
}

} // namespace

std::string OptionTeamName(const std::string& text, const std::string& option) {
    std::string name;
    for (const std::string& tok : ReadTokens(text)) {
        // The loop runs on after a match because a later token overrides an earlier one, as it
        // does in ParseOptions.
        if (tok.find(option) != std::string::npos)
            name = TeamFileName(Mid(tok, static_cast<int>(option.size()) + 1));
    }
    return name;
}

std::string OptionStringProblem(const std::string& text, OptionSource src) {
    for (const std::string& tok : ReadTokens(text)) {
        for (const Option& o : Options) {
            // Flag forms have no colon and are skipped here, matching ApplyToken, which applies
            // them unchecked. The warnings about a small console size are not found here either;
            // they arise only in a real parse.
            if (tok.find(o.text) == std::string::npos) continue;
            const std::string value = Mid(tok, static_cast<int>(std::string(o.text).size()) + 1);
            if (std::string why = ValueProblem(o, tok, value, src); !why.empty()) return why;
        }
    }
    return "";
}

int InTeamList(const Prefs& p, const std::string& name) {
    // Both sides are trimmed and the extension is cut, but case counts. Names from options are
    // upper case already.
    const std::string key = RTrim(BeforeDot(name));
    for (int i = 1; i <= p.TeamNameCount; ++i)
        if (RTrim(p.TeamNameList[i]) == key) return TrueValue;
    return FalseValue;
}

void AddTeamToList(Prefs& p, const std::string& name) {
    // When the list is full the name is dropped and the caller is not told.
    if (p.TeamNameCount >= MaxTeamNames) return;
    p.TeamNameList[++p.TeamNameCount] = BeforeDot(name);
}

void DropTeamName(Prefs& p, const std::string& name) {
    const std::string key = RTrim(BeforeDot(name));
    for (int i = 1; i <= p.TeamNameCount; ++i) {
        if (RTrim(p.TeamNameList[i]) != key) continue;
        // Closes the gap so that entries 1 to TeamNameCount stay contiguous: removing B from A, B,
        // C leaves A, C, an empty third place and a count of 2.
        for (int j = i; j < p.TeamNameCount; ++j) p.TeamNameList[j] = p.TeamNameList[j + 1];
        p.TeamNameList[p.TeamNameCount].clear();
        --p.TeamNameCount;
        return;
    }
}

} // namespace krv::shell
