#pragma once
// The roll-up of a finished game into the season tables and the game-result file.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shared/session.h"

namespace krv::records {

// Names whose game has already been counted in this roll-up (one list per
// team and table): a short list of views of the roster names, which stay in
// place while the roll-up runs.
class CountedNames {
public:
    // True when the name was not counted yet (it is now).
    bool Add(std::string_view name) {
        const auto end = names_.begin() + static_cast<std::ptrdiff_t>(n_);
        if (std::find(names_.begin(), end, name) != end || std::find(more_.begin(), more_.end(), name) != more_.end())
            return false;
        if (n_ < names_.size()) names_[n_++] = name;
        else more_.push_back(name);
        return true;
    }

private:
    // A team's roll-up counts at most one name per roster slot: they fit
    // here, and the list costs no allocation.
    std::array<std::string_view, MaxPlayerSlot + 1> names_;
    std::size_t n_ = 0;
    std::vector<std::string_view> more_;
};

// Appends the game's result record to the .STS file and adds every batter's,
// pitcher's and fielder's game to the season tables. Returns false when the
// game-result record could not be written (the tables are still updated).
bool AccumulateGameStats(Session& s);
// One batter's game (team, roster slot); hints are the team's (TeamHints).
void AccumulateBatterStats(Session& s, SlotRecordHints::Team& hints, int team, int ref, CountedNames& counted);
// One player's game at one position 1..12.
void AccumulateFielderStats(Session& s, SlotRecordHints::Team& hints, int team, int ref, int pos,
                            CountedNames& counted);
// Fills s.stats.GameResultRec from the game tables.
void FillGameResult(Session& s);
// Zeroes the tuning counters of the end-of-simulation report.
void ResetSimCounters(Session& s);
// The pitcher slots a team used, in order, each once; slots outside the
// staff range are skipped.
std::vector<int> PitchersUsed(const Session& s, int t);

} // namespace krv::records
