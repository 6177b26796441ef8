/*
 * Settles whether the designated hitter is used and reshapes both batting orders to match.
 * SetDHRule stores the decision first, then runs one of two opposite changes for each team. Both
 * work by chains of exchanges between neighbouring slots, which carry one entry along and shift
 * the others by one, so the order of the loop steps matters.
 */
#include "manager/dh_rule.h"

#include "console/windows.h"
#include "manager/bullpen.h"
#include "manager/lineup.h"

namespace krv::manager {

namespace {

bool IsDH(const Session& s, int slot, int team) {
    // A blank name sorts below "A", so an empty slot with code 10 is not taken for a hitter.
    return s.g.pl.PosCode(slot, team) == 10 && s.g.pl.PlayerName(slot, team) > "A";
}

bool HasDesignatedHitter(const Session& s, int team) {
    for (int k = 1; k <= 9; ++k)
        if (IsDH(s, k, team)) return true;
    return false;
}

bool HomeLeagueHasDH(const Session& s) {
    const auto& tm = s.g.tm;
    const std::string& league = tm.LeagueLetter(2);
    const std::string& century = tm.TeamCentury(2);
    const std::string season = tm.TeamName(2).substr(0, 2);
    bool on = false;
    if (league.substr(0, 1) == "A") on = (century == "19" && season > "73") || century == "20";
    else if (league.substr(0, 1) == "N") on = century == "20" && season > "21";
    // The team's own key comes last and so overrides the league: -1 switches the rule on, 1
    // switches it off.
    if (tm.TeamDHKey(2) == -1) on = true;
    if (tm.TeamDHKey(2) == 1) on = false;
    return on;
}

} // namespace

bool DHRuleInEffect(const Session& s, const std::string& rule, bool current) {
    if (rule == "Y" || rule == "A") return true;
    if (rule == "N") return false;
    if (rule == "H") return HomeLeagueHasDH(s);
    if (rule == "E") return LineupHasDH(s, 1) || LineupHasDH(s, 2);
    return current;
}

void SetDHRule(Session& s) {
    auto& gs = s.g.gs;
    gs.DHInEffect = DHRuleInEffect(s, s.prefs.DHRule, gs.DHInEffect != 0) ? TrueValue : FalseValue;
    for (int team = 1; team <= 2; ++team) {
        if (gs.DHInEffect != 0)
            SetDHLineup(s, team);
        else
            SetNoDHLineup(s, team);
    }
}

void SetDHLineup(Session& s, int team) {
    auto& pl = s.g.pl;
    if (HasDesignatedHitter(s, team)) return;
    const int first = s.g.tm.LastPitcherSlot(team) + 1;
    // With nobody on the bench there is no one to bat for the pitcher: the
    // pitcher bats, rather than a blank entry.
    if (first > MaxPlayerSlot || pl.PlayerName(first, team) < "!") return;
    // Carries the ninth batter up to fifth and moves batters five to eight down one place. A
    // pitcher batting ninth is thus fifth when the hitter takes his slot below.
    for (int k = 8; k >= 5; --k) PlayerSwitch(s, k, k + 1, team);
    int p = 0;
    for (int k = 1; k <= 9 && p == 0; ++k)
        if (pl.PosCode(k, team) == 1) p = k;
    if (p == 0) {
        console::ShowMessageBox(s, "No Pitcher Found in .DAT");
        return;
    }
    PlayerSwitch(s, p, first, team);
    pl.PosCode(p, team) = 10;
    // The pitcher's batting entry now heads the bench. It is passed along to the last slot and
    // blanked there, which leaves no gap: FindPlayer stops at the first blank name.
    for (int i = first; i <= MaxPlayerSlot - 1; ++i) PlayerSwitch(s, i, i + 1, team);
    pl.PosCode(MaxPlayerSlot, team) = 0;
    pl.PlayerName(MaxPlayerSlot, team) = std::string(18, ' ');
    for (int k = 1; k <= 4; ++k) {
        pl.PosCodeList(MaxPlayerSlot, team, k) = 0;
        pl.PosGames(MaxPlayerSlot, team, k) = 0;
    }
}

void SetNoDHLineup(Session& s, int team) {
    auto& pl = s.g.pl;
    int d = 0, p = 0;
    for (int k = 1; k <= 9; ++k) {
        if (IsDH(s, k, team)) d = k;
        if (pl.PosCode(k, team) == 1) p = k;
    }
    int entry;
    if (d == 0) {
        entry = p != 0 ? p : 9;
    } else {
        const int first = s.g.tm.LastPitcherSlot(team) + 1;
        // Moves the bench down one place, bringing the last slot's entry to the front, where it
        // changes places with the hitter.
        for (int i = MaxPlayerSlot; i >= first + 1; --i) PlayerSwitch(s, i - 1, i, team);
        PlayerSwitch(s, d, first, team);
        pl.PosCode(first, team) = 7;
        // Batters behind the hitter move up: with d = 5, slots 6 to 9 become 5 to 8 and the ninth
        // is left for the pitcher.
        for (int i = d; i <= 8; ++i) PlayerSwitch(s, i, i + 1, team);
        entry = 9;
    }
    InsertPitcher(s, entry, team);
}

} // namespace krv::manager
