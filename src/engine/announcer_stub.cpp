// Stand-in bodies until the announcer is built: lines are kept in a small
// queue and nothing is shown.
#include <vector>

#include "engine/announcer.h"

namespace krv::engine {
namespace {
// Temporary: replaced by the play-text queue in the session.
std::vector<std::string>& Queue(const Session& s) {
    static thread_local std::vector<std::string> q;
    return q;
}
} // namespace

void LPP(Session&) {}
void PlayMsg(Session& s, const std::string& c, const std::string& p, const std::string& sc, const std::string& d,
             int, int team1, int, int) {
    std::string line = c + p + sc + d;
    AddPlayText(s, team1, line);
}
void AddPlayText(Session& s, int, std::string& text) {
    if (Queue(s).size() < 12) Queue(s).push_back(text);
}
void ShowPlayText(Session&, bool, bool) {}
void ClearPlayText(Session& s) { Queue(s).clear(); }
int PlayTextCount(const Session& s) { return static_cast<int>(Queue(s).size()); }
const std::string& PlayTextLine(const Session& s, int i) { return Queue(s).at(static_cast<std::size_t>(i - 1)); }

} // namespace krv::engine
