/*
 * Turns session settings into the starting answers of each option form, tests what was typed, and
 * writes accepted answers back to the session. A form goes through its Start function, then its
 * check, then its Write function; the last does not validate again, so it must see only answers
 * that passed. Answers travel as text in a vector indexed by field number, and most are read
 * through Field, so the checks and the writes see the same trimmed, upper-cased text. A check
 * names the first field to go back to, with a few exceptions noted below.
 */
#include "shell/form_rules.h"

#include "console/text.h"
#include "engine/game_loop.h"
#include "shell/schedule.h"
#include "shell/text_util.h"

namespace krv::shell {
namespace {

// A field number outside the form gives "" instead of reading past the end. Only trailing blanks
// go: "y " becomes "Y", but " y" becomes " Y" and fails a yes/no test.
std::string Field(const FormValues& v, int n) {
    return n >= 0 && n < static_cast<int>(v.size()) ? UpperCase(RTrim(v[static_cast<std::size_t>(n)])) : "";
}

// The choices must end with nullptr, since that is the only thing that stops the loop. The match
// is exact, so an empty answer fits none of the lists below.
bool OneOf(const std::string& answer, const char* const* choices) {
    for (const char* const* c = choices; *c; ++c)
        if (answer == *c) return true;
    return false;
}

const char* const YesNo[] = {"Y", "N", nullptr};
const char* const OrderModes[] = {"Y", "N", "C", "F", nullptr};
const char* const Digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", nullptr};

bool IsYesNo(const FormValues& v, int n) { return OneOf(Field(v, n), YesNo); }
bool IsYes(const FormValues& v, int n) { return Field(v, n) == "Y"; }
std::string YesNoOf(int flag) { return flag != 0 ? "Y" : "N"; }

// A setting shown in a read-only field must be one the form accepts, or the
// form could never be left: anything but "Y" shows as "N".
std::string ShownYesNo(const std::string& setting) { return setting == "Y" ? "Y" : "N"; }

// The comparison is by character order, and a blank sorts before "!". A stem that is empty or
// starts with a blank therefore counts as no statistics.
bool StatsKept(const Session& s) { return !s.prefs.StatsStem.empty() && s.prefs.StatsStem > "!"; }

// The first field among `fields` whose answer is not "Y" or "N".
int FirstNotYesNo(const FormValues& v, std::initializer_list<int> fields) {
    for (int f : fields)
        if (!IsYesNo(v, f)) return f;
    // 0 can mean "none" because entry 0 of a form is unused; callers also rely on it being false
    // in their if conditions.
    return 0;
}

// One entry more than the fields, so that field n is simply v[n]: 12 fields give 13 entries.
FormValues Blank(int count) { return FormValues(static_cast<std::size_t>(count + 1)); }

} // namespace

bool CrossEraAnswerOk(const std::string& answer) {
    const std::string a = RTrim(answer);
    if (a.empty() || a == "H" || a == "V" || a == "B") return true;
    // A year and league take exactly five characters: "1927A" passes, "927A" is too short.
    // Lower-case letters fail here, which is why the form checks pass the answer through Field
    // first.
    if (a.size() != 5) return false;
    for (int i = 0; i < 4; ++i)
        if (a[static_cast<std::size_t>(i)] < '0' || a[static_cast<std::size_t>(i)] > '9') return false;
    return a[4] >= 'A' && a[4] <= 'Z';
}

std::string NoticeText(FormNotice n) {
    switch (n) {
    case FormNotice::DelayZeroLine: return "Do not choose Delay = 0 UNLESS the computer is managing BOTH sides!";
    case FormNotice::DelayZeroPopUp: return " Delay cannot be 0 if either AutoManager = N ";
    case FormNotice::ColorRange: return " Color Scheme out of range [1-6]";
    case FormNotice::CrossEra: return "Response must be [H, V, B] or [####L] where ####=Year L=League";
    case FormNotice::DateForm: return "** Date must be in MM/DD/YY form **";
    case FormNotice::TeamMissing: return "** Team does not appear in .SCH! **";
    case FormNotice::None:
    // These two have no text of their own, so the caller gets "" for them.
    case FormNotice::Beep: break;
    }
    return "";
}

int FieldNumber(const std::string& v) { return ToWhole(console::Val(v)); }

// ---- Manager Options -----------------------------------------------------

FormValues ManagerOptionsStart(const Session& s, bool teamsDiffer, bool stadiumList) {
    // Fields 1, 4 and 5 stay empty; the check and the write below do not look at them.
    FormValues v = Blank(11);
    v[2] = v[3] = "N";
    v[6] = std::to_string(s.prefs.Delay);
    v[7] = s.prefs.SoundOption;
    v[8] = stadiumList ? s.g.tm.BackgroundPhoto : "";
    v[9] = "Y";
    v[10] = teamsDiffer ? "H" : "";
    v[11] = "N";
    return v;
}

bool ManagerFocusReadOnly(const Session& s) { return !(s.prefs.StatsStem >= "!"); }

FormCheck CheckManagerOptions(const FormValues& v) {
    if (!IsYesNo(v, 2)) return {2, FormNotice::Beep};
    if (!IsYesNo(v, 3)) return {3, FormNotice::Beep};
    if (!OneOf(Field(v, 6), Digits)) return {6, FormNotice::Beep};
    if (!IsYesNo(v, 7)) return {7, FormNotice::Beep};
    if (!CrossEraAnswerOk(Field(v, 10))) return {10, FormNotice::CrossEra};
    if (!IsYesNo(v, 9)) return {9, FormNotice::Beep};
    if (!IsYesNo(v, 11)) return {11, FormNotice::Beep};
    // This rule comes last because it compares three answers that must each be valid by themselves
    // first. With delay "0", field 2 "Y" and field 3 "N", the person is sent back to field 6.
    if (Field(v, 6) == "0" && (Field(v, 2) == "N" || Field(v, 3) == "N")) return {6, FormNotice::DelayZeroLine};
    return {};
}

void WriteManagerOptions(Session& s, const FormValues& v) {
    auto& tm = s.g.tm;
    Prefs& p = s.prefs;
    tm.ComputerManaged[1] = IsYes(v, 2) ? TrueValue : FalseValue;
    tm.ComputerManaged[2] = IsYes(v, 3) ? TrueValue : FalseValue;
    p.Delay = FieldNumber(v[6]);
    p.SoundOn = IsYes(v, 7) ? TrueValue : FalseValue;
    tm.BackgroundPhoto = RTrim(v[8]);
    p.AudioAnnouncer = IsYes(v, 9) ? TrueValue : FalseValue;
    p.EraNorm = Field(v, 10);
    p.PerfFocus = Field(v, 11);
    // A delay of 0 turns the sound off whatever field 7 says, so this must follow both assignments
    // above.
    if (p.Delay == 0) p.SoundOn = FalseValue;
}

// ---- Options (in game) ---------------------------------------------------

std::vector<bool> QuickPlayReadOnly(const Session& s) {
    const Prefs& p = s.prefs;
    const ShellState& sh = s.shell;
    std::vector<bool> ro(13, false);
    ro[10] = !(p.StatsStem > "!");
    ro[11] = p.Mode == "M";
    // Field 12 is open only in mode "S" with neither a team nor a league filter set.
    ro[12] = p.Mode != "S" || !sh.SchFilter1.empty() || !sh.SchFilter2.empty();
    ro[7] = p.ConsoleRows == 25 && p.ConsoleCols == 80;
    // Quick play has nothing left to change when the computer already manages both sides with no
    // delay, so its field is locked and the form starts at field 3.
    ro[1] = s.g.tm.ComputerManaged[1] != 0 && s.g.tm.ComputerManaged[2] != 0 && p.Delay == 0;
    return ro;
}

FormValues QuickPlayStart(const Session& s) {
    const Prefs& p = s.prefs;
    FormValues v = Blank(12);
    v[1] = "N";
    v[3] = YesNoOf(s.g.tm.ComputerManaged[1]);
    v[4] = YesNoOf(s.g.tm.ComputerManaged[2]);
    const std::string delay = std::to_string(p.Delay);
    // Only the last digit of the delay is shown: 12 starts as "2".
    v[5] = delay.substr(delay.size() - 1);
    v[6] = std::to_string(p.ColorScheme);
    v[7] = "N";
    v[8] = YesNoOf(p.SoundOn);
    v[9] = YesNoOf(p.AudioAnnouncer);
    v[10] = ShownYesNo(p.PerfFocus);
    v[11] = ShownYesNo(p.PauseAfterGame);
    v[12] = ShownYesNo(p.PauseAfterDate);
    return v;
}

int QuickPlayFirstField(const Session& s) { return QuickPlayReadOnly(s)[1] ? 3 : 1; }

FormCheck CheckQuickPlay(FormValues& v) {
    if (!IsYesNo(v, 1)) return {1, FormNotice::Beep};
    if (const int f = FirstNotYesNo(v, {3, 4, 7, 8, 9, 10, 11, 12})) return {f, FormNotice::Beep};
    // The change is made in the caller's values, so the sound field stays "N" even when a later
    // check fails and the form is shown again.
    if (Field(v, 5) == "0") v[8] = "N";
    const std::string scheme = Field(v, 6);
    if (scheme < "1" || scheme > "6") return {6, FormNotice::ColorRange};
    // This holds even when field 1 asks for quick play, although WriteQuickPlay would then set
    // both sides itself.
    if (Field(v, 5) == "0" && (Field(v, 3) == "N" || Field(v, 4) == "N")) return {5, FormNotice::DelayZeroPopUp};
    return {};
}

void WriteQuickPlay(Session& s, const FormValues& v) {
    auto& tm = s.g.tm;
    Prefs& p = s.prefs;
    tm.ComputerManaged[1] = IsYes(v, 3) ? TrueValue : FalseValue;
    tm.ComputerManaged[2] = IsYes(v, 4) ? TrueValue : FalseValue;
    p.Delay = FieldNumber(v[5]);
    p.ColorScheme = FieldNumber(v[6]);
    p.ChoosePhotoRequest = Field(v, 7);
    p.SoundOn = IsYes(v, 8) ? TrueValue : FalseValue;
    p.AudioAnnouncer = IsYes(v, 9) ? TrueValue : FalseValue;
    p.PerfFocus = Field(v, 10);
    p.PauseAfterGame = Field(v, 11);
    p.PauseAfterDate = Field(v, 12);
    // Quick play overrides the answers of fields 3, 4, 5 and 8, so it has to come after they are
    // stored; placed earlier, they would undo it.
    if (IsYes(v, 1)) {
        tm.ComputerManaged[1] = tm.ComputerManaged[2] = TrueValue;
        p.Delay = 0;
        p.SoundOn = FalseValue;
    }
}

// ---- Simulation Options --------------------------------------------------

FormValues SimOptionsStart(const Session& s) {
    FormValues v = Blank(8);
    v[2] = v[3] = v[4] = v[5] = "N";
    // Fields 6 and 7 take the engine's own defaults, which must be "Y" or "N" to pass
    // CheckSimOptions unchanged.
    v[6] = engine::LeagueDHRule(s);
    v[7] = engine::AutoRunnerDefault(s);
    v[8] = "N";
    return v;
}

FormCheck CheckSimOptions(const FormValues& v) {
    const int games = FieldNumber(v[1]);
    if (games < 1 || games > MaxSlotGames) return {1, FormNotice::Beep};
    if (const int f = FirstNotYesNo(v, {2, 3})) return {f, FormNotice::Beep};
    // The batting order takes four answers, not just yes or no. It is tested between the two
    // yes/no groups so that the lowest failing field is the one reported.
    for (int f : {4, 5})
        if (!OneOf(Field(v, f), OrderModes)) return {f, FormNotice::Beep};
    if (const int f = FirstNotYesNo(v, {6, 7, 8})) return {f, FormNotice::Beep};
    return {};
}

void WriteSimOptions(Session& s, const FormValues& v) {
    auto& tm = s.g.tm;
    s.shell.SlotGames = FieldNumber(v[1]);
    s.shell.SimTotalGames = s.shell.SlotGames;
    tm.AutoLineupFlag[1] = IsYes(v, 2) ? TrueValue : FalseValue;
    tm.AutoLineupFlag[2] = IsYes(v, 3) ? TrueValue : FalseValue;
    tm.BattingOrderMode[1] = Field(v, 4);
    tm.BattingOrderMode[2] = Field(v, 5);
    s.prefs.DHRule = Field(v, 6);
    s.prefs.AutoRunnerRule = Field(v, 7);
    s.prefs.RotationFlagBoth = Field(v, 8);
}

// ---- More Simulation Options ---------------------------------------------

int MoreSimFieldCount(const Session& s) { return s.prefs.Mode == "T" ? 5 : 7; }

std::vector<bool> MoreSimReadOnly(const Session& s) {
    // The size is 8 in every mode; in mode "T", with five fields, the last two entries are spare.
    std::vector<bool> ro(8, false);
    ro[4] = s.prefs.Mode != "S" || !s.shell.SchFilter1.empty() || !s.shell.SchFilter2.empty();
    ro[2] = !StatsKept(s);
    return ro;
}

FormValues MoreSimStart(const Session& s, bool teamsDiffer) {
    FormValues v = Blank(MoreSimFieldCount(s));
    v[1] = s.prefs.Mode == "T" && teamsDiffer ? "H" : "";
    v[2] = v[3] = v[4] = "N";
    v[5] = "0";
    // Seven fields make 8 entries and five make 6, so a size above 7 means the longer form, where
    // fields 6 and 7 exist.
    if (v.size() > 7) v[6] = v[7] = "Y";
    return v;
}

FormCheck CheckMoreSim(const FormValues& v) {
    if (!CrossEraAnswerOk(Field(v, 1))) return {1, FormNotice::CrossEra};
    if (const int f = FirstNotYesNo(v, {2, 3, 4})) return {f, FormNotice::Beep};
    if (!OneOf(Field(v, 5), Digits)) return {5, FormNotice::Beep};
    if (v.size() <= 7) return {};
    // Both fields are tested and the later result replaces the earlier: if 6 and 7 are both wrong,
    // the form goes back to 7.
    FormCheck c;
    if (!IsYesNo(v, 6)) c = {6, FormNotice::Beep};
    if (!OneOf(Field(v, 7), OrderModes)) c = {7, FormNotice::Beep};
    return c;
}

void WriteMoreSim(Session& s, const FormValues& v) {
    Prefs& p = s.prefs;
    p.EraNorm = Field(v, 1);
    p.PerfFocus = Field(v, 2);
    p.PauseAfterGame = Field(v, 3);
    p.PauseAfterDate = Field(v, 4);
    p.Delay = FieldNumber(v[5]);
    s.loop.SimDelay = p.Delay;
    // Without fields 6 and 7 the line-up and batting order settings are left as they were;
    // otherwise one answer serves both teams.
    if (p.Mode == "T" || v.size() <= 7) return;
    auto& tm = s.g.tm;
    tm.AutoLineupFlag[1] = tm.AutoLineupFlag[2] = IsYes(v, 6) ? TrueValue : FalseValue;
    tm.BattingOrderMode[1] = tm.BattingOrderMode[2] = Field(v, 7);
}

// ---- Set-up questions ----------------------------------------------------

FormValues RotationStart() { return {"", "5", "S", "Y"}; }

FormCheck CheckRotation(const FormValues& v) {
    static const char* const Count[] = {"1", "2", "3", "4", "5", nullptr};
    static const char* const Order[] = {"R", "S", "1", "2", "3", "4", "5", nullptr};
    // A failure here carries no notice, yet it is still a failure: Passed looks only at the field
    // number.
    if (!OneOf(Field(v, 1), Count)) return {1, FormNotice::None};
    if (!OneOf(Field(v, 2), Order)) return {2, FormNotice::None};
    if (!IsYesNo(v, 3)) return {3, FormNotice::None};
    return {};
}

void WriteRotation(Session& s, const FormValues& v) {
    s.prefs.RotationFlagBoth = Field(v, 3);
    // The order comes first, then the number in rotation: the starting answers "5" and "S" give
    // "S5".
    s.prefs.RotationMethod = Field(v, 2) + Field(v, 1);
}

std::string SchFilterTeam(const FormValues& v) { return Field(v, 2); }

std::vector<FormCheck> CheckSchFilter(const FormValues& v, int teamGames) {
    std::vector<FormCheck> failed;
    // These entries are read directly, so the form must hold at least five values.
    const std::string last = RTrim(v[4]), first = RTrim(v[3]);
    // Fields are tested from 4 down to 2, so the last failure listed, where the form comes back,
    // is the topmost field in error. Empty answers pass, as they mean no filter.
    if (!last.empty() && !ValidDate(last)) failed.push_back({4, FormNotice::DateForm});
    if (!first.empty() && !ValidDate(first)) failed.push_back({3, FormNotice::DateForm});
    if (!SchFilterTeam(v).empty() && teamGames == 0) failed.push_back({2, FormNotice::TeamMissing});
    return failed;
}

void WriteSchFilter(Session& s, const FormValues& v) {
    ShellState& sh = s.shell;
    // The numbers cross over: field 1, the league, goes to SchFilter2 and field 2, the team, to
    // SchFilter1.
    sh.SchFilter2 = Field(v, 1);
    sh.SchFilter1 = SchFilterTeam(v);
    sh.SchFilter3 = RTrim(v[3]);
    sh.SchFilter4 = RTrim(v[4]);
    // Only a missing last date is filled in; a last date alone leaves the first one empty.
    if (!sh.SchFilter3.empty() && sh.SchFilter4.empty()) sh.SchFilter4 = sh.SchFilter3;
}

bool PlayAgainAnswered(const std::string& answer) {
    const std::string a = UpperCase(RTrim(answer));
    return a == "Y" || a == "N";
}

} // namespace krv::shell
