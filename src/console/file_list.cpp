#include "console/file_list.h"

#include <cctype>

#include "console/text.h"
#include "console/windows.h"
#include "platform/files.h"

namespace krv::console {
namespace {

// True for a name such as "ROSTER.DAT": its fourth character from the end is
// the point of a three-character extension.
bool HasThreeLetterExtension(const std::string& name) { return name.size() >= 4 && name[name.size() - 4] == '.'; }

} // namespace

void ListFiles(Session& s, const std::string& mask, std::vector<std::string>& list, int max, int& count) {
    // A mask ending in ". " finds every name its stem matches ("*. " every
    // name); the names with a three-character extension are then left out.
    const bool noExtension = mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ". ") == 0;
    const std::string pattern = noExtension ? mask.substr(0, mask.size() - 2) : RTrim(mask);
    const std::size_t cut = pattern.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
    const std::string names = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    const std::string dir = folder.empty() ? "" : platform::ResolvePath("", folder);
    for (const std::string& found : platform::ListFiles(dir, names)) {
        const std::string name = UpperCase(found);
        if (noExtension && HasThreeLetterExtension(name)) continue;
        if (count >= max) {
            ShowMessageBox(s, FileListFullMessage);
            return;
        }
        ++count;
        if (list.size() < static_cast<std::size_t>(count)) list.resize(static_cast<std::size_t>(count));
        list[static_cast<std::size_t>(count - 1)] = name;
    }
}

} // namespace krv::console
