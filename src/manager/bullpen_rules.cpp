/*
 * Decides what becomes of a pitcher picked from the bullpen. The checks run in a fixed order and
 * the first one that objects returns its message; a pick that passes them all comes back as the
 * default answer, Accepted with no text. The state written is the pitcher's warm-up value and,
 * last, the sign of his rest days, so a refused pick leaves the session as it was.
 */
#include "manager/bullpen_rules.h"

#include "manager/lineup.h"

namespace krv::manager {

namespace {

int ThrowingCount(const Session& s, int team, bool warmUpOnly) {
    int n = 0;
    for (int k = FirstPitcherSlot; k <= MaxPitcherSlot; ++k)
        if (s.g.pl.WarmUp(k, team) > (warmUpOnly ? 8 : 10)) ++n;
    return n;
}

BullpenAnswer Say(PickOutcome o, std::string text, int column, int seconds = 2) {
    return BullpenAnswer{o, std::move(text), column, seconds};
}

std::string Pronoun(const Session& s, int team) { return s.g.tm.FemaleTeam(team) != 0 ? "She" : "He"; }

} // namespace

BullpenAnswer CheckBullpenPick(Session& s, int team, int p, bool warmUpOnly, bool insisted) {
    auto& pl = s.g.pl;
    if (p < FirstPitcherSlot || p > s.g.tm.LastPitcherSlot(team)) return Say(PickOutcome::Refused, "", 0);
    if (pl.UsedFlag(p, team) != 0)
        return Say(PickOutcome::Refused, " Sorry, that pitcher has been used and is out of the game.", 10);
    const bool needsRest = pl.RestDays(p, team) > 0 && s.prefs.DaysOffRule != 0;
    if (needsRest && !insisted)
        return Say(PickOutcome::AskRest,
                   " This pitcher needs the day off. | Hit 'Y' to select anyway (with performance penalty). ", 10, 0);
    if (!IsAvailable(s, pl.PlayerName(p, team), team))
        return Say(PickOutcome::Refused, " Sorry, that pitcher is/has been in the lineup! ", 23);
    if (p == s.g.tm.CurPitcher(team))
        return Say(PickOutcome::Refused, " Oops, that player seems to be pitching now! ", 22);
    BullpenAnswer answer;
    if (s.prefs.WarmupRule != 0) {
        int& w = pl.WarmUp(p, team);
        if (w < 1) {
            if (ThrowingCount(s, team, warmUpOnly) >= 2)
                return Say(PickOutcome::Refused, " You already have two people throwing! ", 23);
            // Both start values lie above the matching limit in ThrowingCount (8 or 10), so he
            // counts at once. After 12 a second pick gets NotWarm until the value is down to 10.
            w = warmUpOnly ? 10 : 12;
            answer = Say(PickOutcome::StartedThrowing, " " + Pronoun(s, team) + "'ll get up and start throwing! ", 25);
        } else if (w > 10) {
            return Say(PickOutcome::NotWarm, " " + Pronoun(s, team) + "'s not quite warm yet! ", 28);
        }
    }
    // Turning 3 into -3 makes the > 0 test above fail, so he is not asked about again when picked
    // after throwing.
    if (needsRest) pl.RestDays(p, team) = -pl.RestDays(p, team);
    return answer;
}

} // namespace krv::manager
