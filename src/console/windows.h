#pragma once
// Message boxes, pop-ups and the yes/no answer.
#include <string>

#include "shared/session.h"

namespace krv::console {

// A framed message ("|" separates lines); waits for any key or click.
void ShowMessageBox(Session& s, const std::string& msg);
// A borderless block at a screen position; closes after `seconds` (0 = waits
// for a key); key receives the code that closed it (0 on time-out).
void PopUp(Session& s, int row, int col, const std::string& text, int attr, int seconds, int& key);
// Reads a yes/no answer at the cursor: returns "Y", "N" or the default.
std::string AskYesNo(Session& s, int fg, int bg, int exitFg, int exitBg, const std::string& def);

} // namespace krv::console
