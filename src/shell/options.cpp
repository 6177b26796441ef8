#include "shell/options.h"

#include "console/colors.h"
#include "console/text.h"
#include "platform/files.h"
#include "shell/config.h"
#include "shell/text_util.h"

namespace krv::shell {
namespace {

// What one parse collects besides the settings it writes directly.
struct ParseLocals {
    std::string fireworks, cols, rows, homeField;
    std::vector<std::string> warnings;
};

enum class Match { Contains, Anywhere };

struct Option {
    const char* text;       // "/V:" (matched when the token contains it)
    const char* flag;       // the flag form ("/AUL"), nullptr when there is none
    const char* flagValue;  // the value the flag form sets
    bool fileName;          // the value is a file name inside its folder
    void (*apply)(Session&, ParseLocals&, const std::string& value);
};

#define KRV_SET(body) [](Session& s, ParseLocals& loc, const std::string& v) { \
    Prefs& p = s.prefs; (void)p; (void)loc; body; }

int NumberOf(const std::string& v) { return ToWhole(console::Val(v)); }

// "/N:": a count beyond what a run can play is refused, so the game counters
// can never overflow; the pairing keeps its one game.
void SetSlotGames(Session& s, ParseLocals& loc, const std::string& v) {
    const double n = console::Val(v);
    if (n > MaxSlotGames || n < 0) {
        loc.warnings.push_back("The option /N:" + RTrim(v) + " asks for more games than a run can play|(at most " +
                               std::to_string(MaxSlotGames) + "); it is ignored.");
        return;
    }
    s.shell.SlotGames = ToWhole(n);
}

// The options in matching order; a token may match several.
const Option Options[] = {
    {"/P:", nullptr, nullptr, false, KRV_SET(p.DataPath = v)},
    {"/PW:", nullptr, nullptr, false, KRV_SET(p.WritePath = v)},
    {"/V:", nullptr, nullptr, true, KRV_SET(s.shell.VisTeamFile = v)},
    {"/H:", nullptr, nullptr, true, KRV_SET(s.shell.HomeTeamFile = v)},
    {"/N:", nullptr, nullptr, false, KRV_SET(SetSlotGames(s, loc, v))},
    {"/SCH:", nullptr, nullptr, true, KRV_SET(s.shell.SchFile = v)},
    {"/SER:", nullptr, nullptr, true, KRV_SET(s.shell.SerFile = v)},
    {"/ST:", nullptr, nullptr, true, KRV_SET(p.StatsStem = v)},
    {"/STB:", nullptr, nullptr, true, KRV_SET(p.StarBoxFile = v)},
    {"/BX:", nullptr, nullptr, true, KRV_SET(p.BoxScoreFile = v)},
    {"/SC:", nullptr, nullptr, true, KRV_SET(p.ScoreCardFile = v)},
    {"/LS:", nullptr, nullptr, true, KRV_SET(p.LineScoreFile = v)},
    {"/SP:", nullptr, nullptr, false, KRV_SET(p.RotationMethod = v)},
    {"/VP:", nullptr, nullptr, false, KRV_SET(p.VisStarter = v)},
    {"/HP:", nullptr, nullptr, false, KRV_SET(p.HomeStarter = v)},
    {"/AUL:", "/AUL", "Y", false, KRV_SET(p.AutoLineupBoth = v)},
    {"/AL:", "/AL", "Y", false, KRV_SET(p.AutoLineupBoth = v)},
    {"/VAL:", "/VAL", "Y", false, KRV_SET(p.AutoLineupVis = v)},
    {"/HAL:", "/HAL", "Y", false, KRV_SET(p.AutoLineupHome = v)},
    {"/ABO:", "/ABO", "Y", false, KRV_SET(p.BattingOrderBoth = v)},
    {"/VBO:", "/VBO", "Y", false, KRV_SET(p.BattingOrderVis = v)},
    {"/HBO:", "/HBO", "Y", false, KRV_SET(p.BattingOrderHome = v)},
    {"/FOC:", "/FOC", "Y", false, KRV_SET(p.PerfFocus = v)},
    {"/SPT:", "/SPT", "Y", false, KRV_SET(p.RotationFlagBoth = v)},
    {"/VSPT:", "/VSPT", "Y", false, KRV_SET(p.RotationFlagVis = v)},
    {"/HSPT:", "/HSPT", "Y", false, KRV_SET(p.RotationFlagHome = v)},
    {"/VAM:", "/VAM", "Y", false, KRV_SET(p.VisAutoManaged = v)},
    {"/HAM:", "/HAM", "Y", false, KRV_SET(p.HomeAutoManaged = v)},
    {"/VM:", nullptr, nullptr, false, KRV_SET(p.VisManagedItem = v)},
    {"/HM:", nullptr, nullptr, false, KRV_SET(p.HomeManagedItem = v)},
    {"/DH:", "/DH", "H", false, KRV_SET(p.DHRule = v)},
    {"/DEL:", nullptr, nullptr, false, KRV_SET({ p.ManualDelay = NumberOf(v); p.DelayGiven = TrueValue; })},
    {"/C:", "/C", "Y", false, KRV_SET(loc.fireworks = v)},
    {"/S:", "/S", "Y", false, KRV_SET(p.SoundOption = v)},
    {"/PG:", "/PG", "Y", false, KRV_SET(p.PauseAfterGame = v)},
    {"/PD:", "/PD", "Y", false, KRV_SET(p.PauseAfterDate = v)},
    {"/ERA:", nullptr, nullptr, false, KRV_SET(p.EraNorm = v)},
    {"/CC:", nullptr, nullptr, false, KRV_SET(loc.cols = v)},
    {"/CR:", nullptr, nullptr, false, KRV_SET(loc.rows = v)},
    {"/X:", "/X", "Y", false, KRV_SET(p.NoStandingsRefresh = v)},
    {"/T:", "/T", "Y", false, KRV_SET(loc.homeField = v)},
    {"/AUR:", "/AUR", "H", false, KRV_SET(p.AutoRunnerRule = v)},
};
#undef KRV_SET

void ApplyToken(Session& s, ParseLocals& loc, const std::string& tok) {
    for (const Option& o : Options) {
        const std::string text = o.text;
        if (tok.find(text) != std::string::npos) {
            const std::string value = Mid(tok, static_cast<int>(text.size()) + 1);
            if (o.fileName && !value.empty() && !platform::IsPlainName(value)) {
                loc.warnings.push_back("The option " + tok + " names a file outside its folder;|it is ignored.");
                continue;
            }
            o.apply(s, loc, value);
        } else if (o.flag && tok == o.flag) {
            o.apply(s, loc, o.flagValue);
        }
    }
    // The two flags are recognised anywhere in a token.
    if (tok.find("/DEBUG") != std::string::npos) s.prefs.DebugOption = "Y";
    if (tok.find("/NOOPT") != std::string::npos) s.prefs.NoOptionsOption = "Y";
}

std::string TeamFileName(const std::string& name) { return BeforeDot(name).substr(0, 8); }

void ApplyConsoleSize(Prefs& p, ParseLocals& loc) {
    if (!loc.cols.empty()) {
        const int n = NumberOf(loc.cols);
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

void ApplyManagedItem(Prefs& p, std::string& item, const std::string& team) {
    item = RTrim(item);
    if (item == "+") {
        if (!InTeamList(p, team)) AddTeamToList(p, team);
    } else if (item == "-") {
        DropTeamName(p, team);
    }
}

std::string EndFolder(std::string f) {
    if (!f.empty() && f.back() != '\\') f += '\\';
    return f;
}

bool IsOrderMode(const std::string& m) { return m == "Y" || m == "C" || m == "F"; }

void DeriveSettings(Session& s, ParseLocals& loc) {
    Prefs& p = s.prefs;
    ShellState& sh = s.shell;
    if (!loc.homeField.empty()) p.HomeFieldFactor = HomeFieldValue(loc.homeField);
    sh.VisTeamFile = TeamFileName(sh.VisTeamFile);
    sh.HomeTeamFile = TeamFileName(sh.HomeTeamFile);
    ApplyConsoleSize(p, loc);
    p.EraNorm = RTrim(p.EraNorm);
    ApplyManagedItem(p, p.VisManagedItem, sh.VisTeamFile);
    ApplyManagedItem(p, p.HomeManagedItem, sh.HomeTeamFile);
    p.DataPath = EndFolder(p.DataPath);
    p.WritePath = EndFolder(p.WritePath);
    if (!sh.SchFile.empty()) {
        sh.ScheduleInUse = TrueValue;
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
    if (p.AutoLineupBoth == "Y") tm.AutoLineupFlag[1] = tm.AutoLineupFlag[2] = TrueValue;
    if (p.AutoLineupVis == "Y") tm.AutoLineupFlag[1] = TrueValue;
    if (p.AutoLineupHome == "Y") tm.AutoLineupFlag[2] = TrueValue;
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
    std::vector<std::string> tokens;
    bool inToken = false;
    for (char c : text) {
        if (c == '/') {
            // The token table has 20 places: the rest of the text is ignored.
            if (static_cast<int>(tokens.size()) == MaxOptionTokens) break;
            tokens.emplace_back("/");
            inToken = true;
        } else if (c == ' ') {
            inToken = false;
        } else if (inToken) {
            tokens.back() += c;
        }
    }
    if (tokens.size() == 1 && UpperCase(tokens[0].substr(0, 5)) == "/CMD:") s.prefs.CommandFileName = tokens[0].substr(5);
    for (int i = 1; i <= MaxOptionTokens; ++i) {
        std::string t = i <= static_cast<int>(tokens.size()) ? tokens[static_cast<std::size_t>(i - 1)] : "";
        t.resize(OptionTokenLength, ' ');
        s.prefs.OptionTokens[i] = t;
    }
    return static_cast<int>(tokens.size());
}

std::vector<std::string> ParseOptions(Session& s, int count) {
    Prefs& p = s.prefs;
    p.VisManagedItem.clear();
    p.HomeManagedItem.clear();
    s.shell.SlotGames = 1;
    p.DelayGiven = FalseValue;
    ParseLocals loc;
    if (count > MaxOptionTokens) count = MaxOptionTokens;
    for (int i = 1; i <= count; ++i) {
        p.OptionTokens[i] = UpperCase(p.OptionTokens[i]);
        ApplyToken(s, loc, RTrim(p.OptionTokens[i]));
    }
    DeriveSettings(s, loc);
    return loc.warnings;
}

void ApplyOptionString(Session& s, const std::string& text) {
    const int n = ParseCmdLine(s, text);
    ParseOptions(s, n);
}

int InTeamList(const Prefs& p, const std::string& name) {
    const std::string key = RTrim(BeforeDot(name));
    for (int i = 1; i <= p.TeamNameCount; ++i)
        if (RTrim(p.TeamNameList[i]) == key) return TrueValue;
    return FalseValue;
}

void AddTeamToList(Prefs& p, const std::string& name) {
    if (p.TeamNameCount >= MaxTeamNames) return;
    p.TeamNameList[++p.TeamNameCount] = BeforeDot(name);
}

void DropTeamName(Prefs& p, const std::string& name) {
    const std::string key = RTrim(BeforeDot(name));
    for (int i = 1; i <= p.TeamNameCount; ++i) {
        if (RTrim(p.TeamNameList[i]) != key) continue;
        for (int j = i; j < p.TeamNameCount; ++j) p.TeamNameList[j] = p.TeamNameList[j + 1];
        p.TeamNameList[p.TeamNameCount].clear();
        --p.TeamNameCount;
        return;
    }
}

} // namespace krv::shell
