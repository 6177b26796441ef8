#pragma once
// The game option forms: "Manager Options and other Preferences" before a
// manual game, "Options" during a game (the O key), "Simulation Options"
// and "More Simulation Options" before a simulation. Each draws its window,
// runs the form until every answer passes (form_rules.h) and writes the
// settings.
#include <span>
#include <string>

#include "console/form.h"
#include "shell/form_rules.h"
#include "shared/session.h"

namespace krv::shell {

// One entry of a form's layout table (rows and columns of the 80 x 25
// layout; 0 = no label or no field).
struct FormField {
    int labelRow, labelCol;
    const char* label;
    int row, col, length;
    const char* type;
};
// The form of a layout table, rows moved down by rowOffset, the first count
// entries, placed at the layout origin.
console::Form LayoutForm(const Session& s, std::span<const FormField> table, int count, int rowOffset = 0);

// A form's values as the rules take them (fields 1..count), and back.
FormValues FormToValues(const console::Form& form);
void FillForm(console::Form& form, const FormValues& v);

void ManagerOptions(Session& s);
void QuickPlayOptions(Session& s);
void SimulationOptions(Session& s);
// FALSE when the form was left with F3 (nothing written).
bool MoreSimOptions(Session& s, int rowOffset);

} // namespace krv::shell
