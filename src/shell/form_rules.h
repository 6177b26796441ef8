#pragma once
// The rules of the option forms and the set-up questions, apart from their
// screens: the starting values, which fields are read-only, the checks that
// send the person back to a field, and the settings each form writes. The
// screens (option_forms.cpp, setup_forms.cpp) draw the windows and run the
// form engine; everything that decides lives here so tests can take it case
// by case.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::shell {

// A form's values, fields 1..count; entry 0 is unused.
using FormValues = std::vector<std::string>;

// What the person is told when a check fails.
enum class FormNotice {
    None,
    Beep,           // a beep alone
    DelayZeroLine,  // "Do not choose Delay = 0 UNLESS ..." (Manager Options)
    DelayZeroPopUp, // " Delay cannot be 0 if either AutoManager = N " (Options)
    ColorRange,     // " Color Scheme out of range [1-6]"
    CrossEra,       // "Response must be [H, V, B] or [####L] ..."
    DateForm,       // "** Date must be in MM/DD/YY form **"
    TeamMissing,    // "** Team does not appear in .SCH! **"
};

// The field to go back to (0 = every answer passes) and the notice.
struct FormCheck {
    int field = 0;
    FormNotice notice = FormNotice::None;
    bool Passed() const { return field == 0; }
};

// Cross-era normalisation: empty, "H", "V", "B", or a four-digit year and a
// league letter ("1927A"); blanks at the end do not count.
bool CrossEraAnswerOk(const std::string& answer);
// The texts of the notices that are printed or popped up.
std::string NoticeText(FormNotice n);

// ---- "Manager Options and other Preferences" (11 fields) ---------------
// teamsDiffer: the two teams come from different seasons; stadiumList: the
// ballpark list exists (the picture field starts from the background photo).
FormValues ManagerOptionsStart(const Session& s, bool teamsDiffer, bool stadiumList);
// Field 11 (performance focusing) is edited only while statistics are kept.
bool ManagerFocusReadOnly(const Session& s);
FormCheck CheckManagerOptions(const FormValues& v);
void WriteManagerOptions(Session& s, const FormValues& v);

// ---- "Options", the in-game form (12 fields) ---------------------------
// Which fields are read-only (index 1..12, TRUE = shown, not edited).
std::vector<bool> QuickPlayReadOnly(const Session& s);
FormValues QuickPlayStart(const Session& s);
// The first field the form edits: 3 when quick play is read-only, else 1.
int QuickPlayFirstField(const Session& s);
// Runs the checks; a delay of 0 turns the sound field to "N" on the way.
FormCheck CheckQuickPlay(FormValues& v);
void WriteQuickPlay(Session& s, const FormValues& v);

// ---- "Simulation Options" (8 fields, two-team runs) ---------------------
FormValues SimOptionsStart(const Session& s);
FormCheck CheckSimOptions(const FormValues& v);
void WriteSimOptions(Session& s, const FormValues& v);

// ---- "More Simulation Options" (5 fields in mode "T", else 7) ----------
int MoreSimFieldCount(const Session& s);
std::vector<bool> MoreSimReadOnly(const Session& s);
FormValues MoreSimStart(const Session& s, bool teamsDiffer);
FormCheck CheckMoreSim(const FormValues& v);
void WriteMoreSim(Session& s, const FormValues& v);

// ---- Set-up questions ----------------------------------------------------
// "Default Pitching Rotation Method": number in rotation, order, spot starters.
FormValues RotationStart();
FormCheck CheckRotation(const FormValues& v);
void WriteRotation(Session& s, const FormValues& v);

// "Schedule Filter": league, team, first and last date. teamGames counts the
// games of a team in the open schedule. Every test runs and each failure
// shows its message; the form comes back at the field of the last one.
std::vector<FormCheck> CheckSchFilter(const FormValues& v, int teamGames);
// Writes the four filters (a first date alone becomes a one-day range).
void WriteSchFilter(Session& s, const FormValues& v);
// The team filter as the form gives it (right-trimmed, upper-cased).
std::string SchFilterTeam(const FormValues& v);

// "Play again with same teams? [y/N] ": TRUE when the answer is final ("Y"
// or "N"); a blank or any other answer asks again.
bool PlayAgainAnswered(const std::string& answer);

// The number in a field as the form's number reader takes it.
int FieldNumber(const std::string& v);

} // namespace krv::shell
