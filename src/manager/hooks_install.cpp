#include "manager/hooks_install.h"

#include <utility>

#include "manager/bullpen.h"
#include "manager/bullpen_window.h"
#include "manager/def_positions.h"
#include "manager/dh_rule.h"
#include "manager/lineup.h"
#include "manager/lineup_checks.h"
#include "manager/lineup_window.h"
#include "manager/manage.h"
#include "manager/pinch.h"
#include "manager/reliever.h"
#include "manager/rotation.h"
#include "manager/starter_window.h"
#include "manager/strategy.h"

namespace krv::manager {

namespace {

// A hook that may change who is in which slot, whether he has been used or
// where he plays: both teams' LineupRevision moves on around it. Left out
// are Manage and CountRelievers (they change none of it), SetStaminaFactor
// (the pitcher's stamina factor alone) and Bullpen (a pitching change writes
// the staff's cells, which the revision leaves out, and moves it on itself
// where the new pitcher takes a batting slot).
template <class Fn>
auto Changing(Fn fn) {
    return [fn](Session& x, auto&&... args) {
        const LineupChange change(x);
        fn(x, std::forward<decltype(args)>(args)...);
    };
}

// Fills every hook the game loop declares; a hook it does not declare (yet)
// is left out, so the managers and the game loop can grow apart.
template <class Hooks>
void Install(Hooks& h) {
    if constexpr (requires { h.AutoPit; }) h.AutoPit = Changing([](Session& x) { AutoPit(x); });
    if constexpr (requires { h.SetStaminaFactor; })
        h.SetStaminaFactor = [](Session& x, int team) { SetStaminaFactor(x, team); };
    if constexpr (requires { h.AUTOLINEUP; })
        h.AUTOLINEUP = Changing([](Session& x, int team, int& changed) { AUTOLINEUP(x, team, changed); });
    if constexpr (requires { h.Platoon; }) h.Platoon = Changing([](Session& x) { Platoon(x); });
    if constexpr (requires { h.BO; }) h.BO = Changing([](Session& x, int team) { BO(x, team); });
    if constexpr (requires { h.SetDHRule; }) h.SetDHRule = Changing([](Session& x) { SetDHRule(x); });
    if constexpr (requires { h.InitGameLineups; }) h.InitGameLineups = Changing([](Session& x) { InitGameLineups(x); });
    if constexpr (requires { h.RESTFRSNAP; }) h.RESTFRSNAP = Changing([](Session& x) { RESTFRSNAP(x); });
    if constexpr (requires { h.PitcherSlots; }) h.PitcherSlots = Changing([](Session& x) { PitcherSlots(x); });
    if constexpr (requires { h.SetBothAutoManaged; })
        h.SetBothAutoManaged = Changing([](Session& x) { SetBothAutoManaged(x); });
    if constexpr (requires { h.Manage; })
        h.Manage = [](Session& x, int& pinchSlot, int& newPitcher, int& runnerPos) {
            Manage(x, pinchSlot, newPitcher, runnerPos);
        };
    if constexpr (requires { h.Bullpen; })
        h.Bullpen = [](Session& x, int& newPitcher, int team, int preset, int warmUpOnly) {
            Bullpen(x, newPitcher, team, preset, warmUpOnly != 0);
        };
    if constexpr (requires { h.CountRelievers; })
        h.CountRelievers = [](Session& x, int team, int& count, int& last) { CountRelievers(x, team, count, last); };
    if constexpr (requires { h.DoubleSwitch; })
        h.DoubleSwitch = Changing([](Session& x, int& done, int& battingSlot, int& benchSlot) {
            bool made = false;
            DoubleSwitch(x, made, battingSlot, benchSlot);
            done = made ? TrueValue : FalseValue;
        });
    if constexpr (requires { h.PinchH; }) h.PinchH = Changing([](Session& x, int& slot) { PinchH(x, slot); });
    if constexpr (requires { h.PinchR; })
        h.PinchR = Changing([](Session& x, int& slot, int& runnerPos) { PinchR(x, slot, runnerPos); });
    if constexpr (requires { h.PitcherInLineupCheck; })
        h.PitcherInLineupCheck = [](Session& x, int pos, int& mustEnter) {
            // A player kept in who took the mound himself needs no new pitcher.
            const bool tookMound = PitcherInLineupCheck(x, pos);
            mustEnter = pos != 0 && !tookMound ? TrueValue : FalseValue;
        };
    // The person's windows.
    if constexpr (requires { h.SelectStarter; })
        h.SelectStarter = Changing([](Session& x, int team, int topRow, int& pitcher) { SelectStarter(x, team, topRow, pitcher); });
    if constexpr (requires { h.PickRotation; })
        h.PickRotation = Changing([](Session& x, int team, int& pitcher) { PickRotation(x, team, pitcher); });
    if constexpr (requires { h.WarmUpBullpen; }) h.WarmUpBullpen = Changing([](Session& x) { WarmUpBullpen(x); });
    if constexpr (requires { h.LineUp; })
        h.LineUp = Changing([](Session& x, int team, int& changed) { LineUp(x, team, changed); });
    if constexpr (requires { h.ViewLineup; }) h.ViewLineup = Changing([](Session& x, int team) { ViewLineup(x, team); });
    if constexpr (requires { h.DefPositions; })
        h.DefPositions = Changing([](Session& x, int rowOffset, int team) { DefPositions(x, rowOffset, team); });
    if constexpr (requires { h.AskDefChange; })
        h.AskDefChange = Changing([](Session& x, int& key, std::string& answer) { AskDefChange(x, key, answer); });
    if constexpr (requires { h.DefCheck; }) h.DefCheck = Changing([](Session& x, int showNotes) { DefCheck(x, showNotes); });
    if constexpr (requires { h.StrategyMenu; })
        h.StrategyMenu = Changing([](Session& x, int team, int& choice) { StrategyMenu(x, team, choice); });
    if constexpr (requires { h.OpenStrategyPanel; })
        h.OpenStrategyPanel = Changing([](Session& x, int team) { OpenStrategyPanel(x, team); });
    if constexpr (requires { h.StrategyPanelKey; })
        h.StrategyPanelKey = Changing([](Session& x, int team, int key, int& ready) { StrategyPanelKey(x, team, key, ready); });
}

} // namespace

void InstallHooks(Session& s) { Install(s.hooks); }

} // namespace krv::manager
