/*
 * Builds the bench rows for the pinch windows and decides who is refused. BenchList walks the
 * slots after the last pitcher, has BenchLine format each one and keeps the slot number beside the
 * text. Used men stay in the list, marked with an x, and PinchRefusal turns them down by the same
 * two tests.
 */
#include "manager/bench_list.h"

#include "console/text.h"
#include "manager/lineup.h"

namespace krv::manager {

namespace {

// The second test goes by name, so a man listed both as pitcher and on the bench is caught under
// either slot.
bool LeftOrPitched(const Session& s, int slot, int team) {
    return s.g.pl.UsedFlag(slot, team) != 0 || UsedPitcherName(s, team, s.g.pl.PlayerName(slot, team));
}

} // namespace

std::string BenchTitle(const Session& s, int team) {
    std::string t = "   Name              P  AB HIT  2B 3B  HR RBI  BB  SO B  S  SB CS Def  Avg";
    if (s.g.tm.ErrColumn(team) != 0) t.replace(66, 3, "ERR");
    return t;
}

std::string BenchLine(const Session& s, int slot, int team) {
    const auto& pl = s.g.pl;
    std::string line(73, ' ');
    auto put = [&](int col, int width, const std::string& text) { console::PlaceField(line, col, width, text); };
    using console::FormatInt;
    if (LeftOrPitched(s, slot, team)) put(1, 1, "x");
    put(3, 16, pl.PlayerName(slot, team));
    const int pos = pl.PosCode(slot, team);
    // A code outside 0 to 11 must not index the table; the field stays blank.
    put(20, 2, pos >= 0 && pos <= 11 ? s.g.k.PosAbbrev[pos] : "");
    put(23, 3, FormatInt(pl.SeasonAB(slot, team), "###"));
    put(27, 3, FormatInt(pl.SeasonH(slot, team), "###"));
    put(31, 3, FormatInt(pl.Season2B(slot, team), "###"));
    put(35, 2, FormatInt(pl.Season3B(slot, team), "##"));
    put(38, 3, FormatInt(pl.SeasonHR(slot, team), "###"));
    put(42, 3, FormatInt(pl.SeasonRBI(slot, team), "###"));
    put(46, 3, FormatInt(pl.SeasonBB(slot, team), "###"));
    put(50, 3, FormatInt(pl.SeasonSO(slot, team), "###"));
    put(54, 1, pl.PlayerHand(slot, team));
    put(56, 2, FormatInt(pl.SpeedRating(slot, team), "##"));
    put(59, 3, FormatInt(pl.SeasonSB(slot, team), "###"));
    put(63, 2, FormatInt(pl.SeasonCS(slot, team), "##"));
    put(66, 3, FormatInt(pl.SeasonE(slot, team), "###"));
    // No at bats gives 0 instead of a division by zero; 30 hits in 120 at bats give .250.
    const int ab = pl.SeasonAB(slot, team);
    put(70, 4, console::FormatDec(ab > 0 ? static_cast<float>(pl.SeasonH(slot, team)) / static_cast<float>(ab) : 0.0f, ".###"));
    return line;
}

std::vector<BenchEntry> BenchList(const Session& s, int team) {
    std::vector<BenchEntry> list;
    for (int k = s.g.tm.LastPitcherSlot(team) + 1; k <= MaxPlayerSlot; ++k) {
        // An empty name sorts before "." and ends the list, so players after a gap are not
        // reached.
        if (!(s.g.pl.PlayerName(k, team) >= ".")) break;
        if (static_cast<int>(list.size()) >= MaxBenchShown) break;
        list.push_back({BenchLine(s, k, team), k});
    }
    return list;
}

std::optional<std::string> PinchRefusal(const Session& s, int team, int slot, bool runner) {
    // Tested first, so a man who meets both tests gets this message; runner changes only its
    // wording.
    if (s.g.pl.UsedFlag(slot, team) != 0)
        return runner ? " You've already used that guy! Try again. " : " Player has already hit the showers! Try again. ";
    if (UsedPitcherName(s, team, s.g.pl.PlayerName(slot, team))) return std::string(" Already used as a pitcher! Try again. ");
    return std::nullopt;
}

} // namespace krv::manager
