// The lists and the stored rotation of the starter windows.
#include <algorithm>

#include "console/text.h"
#include "manager/rotation.h"
#include "manager/starter_window.h"

namespace krv::manager {

namespace {

// Position 1 is the pitcher's code, the same one StarterList tests with PosCode, so this counts
// only his games at that position.
int GamesStarted(const Session& s, int slot, int team) { return s.g.pl.PosGames(slot, team, 1); }

// An empty stem or one that begins with a space sorts below "!", so a blank setting counts as no
// statistics.
bool StatsInUse(const Session& s) { return s.prefs.StatsStem > "!"; }

// The flag for both teams overrides a team's own flag; a team number other than 1 reads the home
// flag.
bool SpotStartersOn(const Session& s, int team) {
    const std::string& flag = team == 1 ? s.prefs.RotationFlagVis : s.prefs.RotationFlagHome;
    return flag == "Y" || s.prefs.RotationFlagBoth == "Y";
}

} // namespace

std::string StarterLine(const Session& s, int slot, int team) {
    const auto& pl = s.g.pl;
    std::string line(60, ' ');
    auto put = [&](int col, int width, const std::string& text) { console::PlaceField(line, col, width, text); };
    using console::FormatInt;
    // The rest column stays blank for a rested pitcher, so a digit there always means days still
    // owed.
    if (StatsInUse(s) && s.prefs.DaysOffRule != 0) {
        const int rest = RestDaysLeft(s, slot, team);
        if (rest != 0) put(1, 1, std::to_string(rest));
    }
    put(3, 17, pl.PlayerName(slot, team));
    put(22, 1, pl.PlayerHand(slot, team));
    // The season accessors carry hitters' names, but the list window heads these columns W, L, G,
    // St, Inn, Hits, BB, SO and ERA: SeasonE lands under W and SeasonSB under L. Moving a column
    // here means moving its heading in ListStarter too.
    put(26, 2, FormatInt(pl.SeasonE(slot, team), "##"));
    put(29, 2, FormatInt(pl.SeasonSB(slot, team), "##"));
    put(32, 3, FormatInt(pl.SeasonG(slot, team), "###"));
    put(36, 2, FormatInt(GamesStarted(s, slot, team), "##"));
    put(39, 4, FormatInt(pl.SeasonAB(slot, team), "####"));
    put(44, 4, FormatInt(pl.SeasonH(slot, team), "####"));
    put(49, 3, FormatInt(pl.SeasonBB(slot, team), "###"));
    put(53, 3, FormatInt(pl.SeasonSO(slot, team), "###"));
    // The average is held in hundredths, so 345 prints as 3.45.
    put(57, 4, console::FormatDec(static_cast<float>(pl.SeasonRBI(slot, team)) / 100.0f, "#.##"));
    return line;
}

std::vector<StarterEntry> StarterList(const Session& s, int team) {
    const int last = std::min(s.g.tm.LastPitcherSlot(team), MaxPitcherSlot);
    std::vector<int> slots;
    for (int k = FirstPitcherSlot; k <= last && slots.size() < 20; ++k)
        if (s.g.pl.PosCode(k, team) == 1 && GamesStarted(s, k, team) > 0) slots.push_back(k);
    // The stable sort leaves pitchers with equal starts in slot order.
    std::stable_sort(slots.begin(), slots.end(),
                     [&](int a, int b) { return GamesStarted(s, a, team) > GamesStarted(s, b, team); });
    // With four starters or fewer the short list is thrown away, not topped up, and slots up to 14
    // are offered whatever their starts.
    if (slots.size() < 5) {
        slots.clear();
        for (int k = FirstPitcherSlot; k <= std::min(last, 14); ++k) slots.push_back(k);
    }
    std::vector<StarterEntry> list;
    for (int k : slots) list.push_back({StarterLine(s, k, team), k});
    return list;
}

bool StoreRotation(Session& s, int team, const std::vector<int>& picked) {
    if (picked.empty()) return false;
    const std::string& file = s.g.tm.TeamFile(team);
    int idx = FindRotation(s, file);
    if (idx == 0) {
        // A full list only stops a team without a record; a team that has one can still replace
        // its rotation.
        if (s.mgr.RotationCount() >= MaxRotationRecords) return false;
        RotationRecord rec;
        rec.team = console::RTrim(file);
        s.mgr.RotationList.push_back(rec);
        // Indexes count from 1, so the new count is the index of the record just appended.
        idx = s.mgr.RotationCount();
    }
    RotationRecord& rec = s.mgr.RotationList[idx - 1];
    const int n = std::min<int>(5, static_cast<int>(picked.size()));
    // Three picks give "S3"; a sixth pick and later ones are dropped.
    rec.method = "S" + std::to_string(n);
    rec.spotFlag = SpotStartersOn(s, team) ? "Y" : " ";
    rec.position = 1;
    rec.starters = {};
    // Starters are stored from index 1, and index 0 keeps its default value.
    for (int k = 0; k < n; ++k) rec.starters[static_cast<std::size_t>(k + 1)] = picked[static_cast<std::size_t>(k)];
    return true;
}

} // namespace krv::manager
