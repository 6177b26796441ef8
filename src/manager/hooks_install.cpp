#include "manager/hooks_install.h"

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

// Fills every hook the game loop declares; a hook it does not declare (yet)
// is left out, so the managers and the game loop can grow apart.
template <class Hooks>
void Install(Hooks& h) {
    if constexpr (requires { h.AutoPit; }) h.AutoPit = [](Session& x) { AutoPit(x); };
    if constexpr (requires { h.SetStaminaFactor; })
        h.SetStaminaFactor = [](Session& x, int team) { SetStaminaFactor(x, team); };
    if constexpr (requires { h.AUTOLINEUP; })
        h.AUTOLINEUP = [](Session& x, int team, int& changed) { AUTOLINEUP(x, team, changed); };
    if constexpr (requires { h.Platoon; }) h.Platoon = [](Session& x) { Platoon(x); };
    if constexpr (requires { h.BO; }) h.BO = [](Session& x, int team) { BO(x, team); };
    if constexpr (requires { h.SetDHRule; }) h.SetDHRule = [](Session& x) { SetDHRule(x); };
    if constexpr (requires { h.InitGameLineups; }) h.InitGameLineups = [](Session& x) { InitGameLineups(x); };
    if constexpr (requires { h.RESTFRSNAP; }) h.RESTFRSNAP = [](Session& x) { RESTFRSNAP(x); };
    if constexpr (requires { h.PitcherSlots; }) h.PitcherSlots = [](Session& x) { PitcherSlots(x); };
    if constexpr (requires { h.SetBothAutoManaged; })
        h.SetBothAutoManaged = [](Session& x) { SetBothAutoManaged(x); };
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
        h.DoubleSwitch = [](Session& x, int& done, int& battingSlot, int& benchSlot) {
            bool made = false;
            DoubleSwitch(x, made, battingSlot, benchSlot);
            done = made ? TrueValue : FalseValue;
        };
    if constexpr (requires { h.PinchH; }) h.PinchH = [](Session& x, int& slot) { PinchH(x, slot); };
    if constexpr (requires { h.PinchR; })
        h.PinchR = [](Session& x, int& slot, int& runnerPos) { PinchR(x, slot, runnerPos); };
    if constexpr (requires { h.PitcherInLineupCheck; })
        h.PitcherInLineupCheck = [](Session& x, int pos, int& mustEnter) {
            // A player kept in who took the mound himself needs no new pitcher.
            const bool tookMound = PitcherInLineupCheck(x, pos);
            mustEnter = pos != 0 && !tookMound ? TrueValue : FalseValue;
        };
    // The person's windows.
    if constexpr (requires { h.SelectStarter; })
        h.SelectStarter = [](Session& x, int team, int topRow, int& pitcher) { SelectStarter(x, team, topRow, pitcher); };
    if constexpr (requires { h.PickRotation; })
        h.PickRotation = [](Session& x, int team, int& pitcher) { PickRotation(x, team, pitcher); };
    if constexpr (requires { h.WarmUpBullpen; }) h.WarmUpBullpen = [](Session& x) { WarmUpBullpen(x); };
    if constexpr (requires { h.LineUp; })
        h.LineUp = [](Session& x, int team, int& changed) { LineUp(x, team, changed); };
    if constexpr (requires { h.ViewLineup; }) h.ViewLineup = [](Session& x, int team) { ViewLineup(x, team); };
    if constexpr (requires { h.DefPositions; })
        h.DefPositions = [](Session& x, int rowOffset, int team) { DefPositions(x, rowOffset, team); };
    if constexpr (requires { h.AskDefChange; })
        h.AskDefChange = [](Session& x, int& key, std::string& answer) { AskDefChange(x, key, answer); };
    if constexpr (requires { h.DefCheck; }) h.DefCheck = [](Session& x, int showNotes) { DefCheck(x, showNotes); };
    if constexpr (requires { h.StrategyMenu; })
        h.StrategyMenu = [](Session& x, int team, int& choice) { StrategyMenu(x, team, choice); };
    if constexpr (requires { h.OpenStrategyPanel; })
        h.OpenStrategyPanel = [](Session& x, int team) { OpenStrategyPanel(x, team); };
    if constexpr (requires { h.StrategyPanelKey; })
        h.StrategyPanelKey = [](Session& x, int team, int key, int& ready) { StrategyPanelKey(x, team, key, ready); };
}

} // namespace

void InstallHooks(Session& s) { Install(s.hooks); }

} // namespace krv::manager
