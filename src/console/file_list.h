#pragma once
// File lists for the pickers: the names of the files that match a wildcard
// mask, collected into a pick list.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::console {

// The message shown when a list cannot take another name.
inline constexpr const char* FileListFullMessage = "Exceeded program limits on number of files";

// Adds to list the names of the ordinary files that match mask (a wildcard
// pattern after an optional folder, such as "TEAMS\*.DAT"), upper-cased and
// without the folder, in name order. count is the number of items already in
// the list (item n is list[n - 1]) and is raised by one per name added; list
// grows as needed. A mask ending in ". " ("*. ") lists the names its stem
// matches except those with a three-character extension. When a name would take the
// list past max, FileListFullMessage is shown in a message box, count stays
// at max and the listing ends.
void ListFiles(Session& s, const std::string& mask, std::vector<std::string>& list, int max, int& count);

} // namespace krv::console
