/*
 * Chooses both starting pitchers before a game and supplies the figures that other pitching and
 * batting decisions rest on. AutoPit runs the choice for each team: AutoPitcher finds or creates
 * the team's rotation record and reads a place from the method code, and SpotStarter may then swap
 * in somebody from outside the rotation. The rotation position lives in the session's list, so it
 * carries over from one start to the next. The rest covers days of rest, stamina and batter
 * ratings, which draw on the season tables where these are loaded.
 */
#include "manager/rotation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "console/text.h"
#include "console/windows.h"
#include "engine/season_lookup.h"

namespace krv::manager {

namespace {

std::string TrimRight(std::string v) {
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
}

bool SpotStartersOn(const Session& s, int team) {
    const std::string& flag = team == 1 ? s.prefs.RotationFlagVis : s.prefs.RotationFlagHome;
    return flag == "Y" || s.prefs.RotationFlagBoth == "Y";
}

void Complain(Session& s, const std::string& text) {
    s.con.Beep();
    console::ShowMessageBox(s, text);
}

// Returns -1 for anything but a digit, which callers use to tell "S5" from a bare "S". The cast is
// needed because isdigit is undefined for negative char values.
int Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : -1; }

int GamesStarted(const Session& s, int slot, int team) { return s.g.pl.PosGames(slot, team, 1); }

// A starter from a rotation spot or staff place; a spot that holds no
// pitcher, or a place beyond the staff, gives slot 10.
int StarterOfPlace(Session& s, const RotationRecord& rec, int team, int place) {
    const int last = s.g.tm.LastPitcherSlot(team);
    if (place >= 1 && place <= 5) {
        // Entry 0 of starters is a filler, so spots 1 to 5 index it directly. An emptied spot
        // holds 0 and fails the range test below.
        int p = rec.starters[place];
        if (p >= FirstPitcherSlot && p <= last) return p;
        // An empty spot: the first pitcher of the staff starts, and a watched
        // game says so.
        if (s.prefs.PopUpFlag != 0) {
            int key = 0;
            console::PopUp(s, s.ui.OriginRow + 12, s.ui.OriginCol + 10,
                           " Rotation spot " + std::to_string(place) + " of " + TrimRight(s.g.tm.TeamFile(team)) +
                               " is empty; the first pitcher of the staff starts. ",
                           s.ui.ColorMsgBox, 2, key);
        }
        return FirstPitcherSlot;
    }
    // Places above 5 count along the staff from slot 10, past the rotation record: with a last
    // slot of 19, place 6 is slot 15 and place 10 is slot 19. Place 11 is beyond the staff and
    // ends in the beep.
    if (place > 5 && place < last - 8) return 9 + place;
    s.con.Beep();
    return FirstPitcherSlot;
}

} // namespace

// Returns the place counted from 1, so callers subtract 1 to index RotationList and can use 0 for
// "not found". With duplicate names the first record wins.
int FindRotation(const Session& s, const std::string& name) {
    // Compared without their trailing blanks, in place (a season's list holds
    // a record per team, looked through at every start and relief).
    auto trimmed = [](std::string_view v) {
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        return v;
    };
    const std::string_view want = trimmed(name);
    for (int i = 0; i < s.mgr.RotationCount(); ++i) {
        // A record that can hold `want` and then blanks only: at least as
        // long, with want's last letter in its place (most records differ there).
        const std::string& team = s.mgr.RotationList[i].team;
        if (team.size() < want.size() || (!want.empty() && team[want.size() - 1] != want.back())) continue;
        if (trimmed(team) == want) return i + 1;
    }
    return 0;
}

void AutoPitcher(Session& s, int team, const std::string& method, const std::string& useMethod, int& starter) {
    // Set before anything can fail, so each early return below still leaves the caller with a
    // starter.
    starter = FirstPitcherSlot;
    const std::string& file = s.g.tm.TeamFile(team);
    int idx = FindRotation(s, file);
    if (idx == 0) {
        if (s.mgr.RotationCount() >= MaxRotationRecords) {
            Complain(s, " SUB AutoPitcher ERROR: Rotation List Full. " + file);
            return;
        }
        RotationRecord rec;
        rec.team = TrimRight(file);
        rec.method = method;
        rec.spotFlag = SpotStartersOn(s, team) ? "Y" : " ";
        // A new team starts with slots 10 to 14 in spots 1 to 5, whoever these pitchers are.
        rec.starters = {0, 10, 11, 12, 13, 14};
        s.mgr.RotationList.push_back(rec);
        idx = s.mgr.RotationCount();
    }
    RotationRecord& rec = s.mgr.RotationList[idx - 1];
    // A stored method outlives the one passed in unless useMethod is "Y"; the new one is then kept
    // in the record for later games as well.
    if (useMethod == "Y") rec.method = method;
    if (TrimRight(rec.method).empty()) {
        Complain(s, "AutoPitcher ERROR: No Rotation Method: " + rec.method);
        return;
    }
    const char m1 = static_cast<char>(std::toupper(static_cast<unsigned char>(rec.method[0])));
    const char m2 = rec.method.size() > 1 ? rec.method[1] : ' ';
    const int staff = s.g.tm.LastPitcherSlot(team) - 9;
    int place;
    // Rotation length from the second character, 5 when that is no digit from 1 to 5, and never
    // more than the staff: "S4" with three pitchers gives 3. The lower limit of 1 keeps a place to
    // choose even with no staff.
    auto spots = [&] {
        int n = Digit(m2);
        if (n < 1 || n > 5) n = 5;
        return std::max(1, std::min(n, staff));
    };
    if (m1 == 'S') {
        int n = spots();
        // Emptied for good, as rec refers to the stored record. Under "S4" the man who held spot 5
        // no longer counts as a starter for SpotStarter or for the choice of relievers.
        for (int k = n + 1; k <= 5; ++k) rec.starters[k] = 0;
        // Wraps at the rotation's length, also from a position stored beyond it.
        rec.position = rec.position >= n || rec.position < 0 ? 1 : rec.position + 1;
        place = rec.position;
    } else if (m1 == 'R') {
        place = s.RandomInt(spots());
    } else if (m1 >= '1' && m1 <= '9') {
        // One or two digits name the place outright: "7" is place 7, "12" is place 12 and so slot
        // 21, if the staff reaches that far.
        place = Digit(m2) >= 0 ? 10 * Digit(m1) + Digit(m2) : Digit(m1);
    } else if (m1 >= 'A' && m1 <= 'J') {
        // Letters continue after 9: 'A' is 65, so A gives place 10 and J gives 19.
        place = m1 - 55;
    } else {
        Complain(s, std::string("SUB AutoPitcher ERROR: Invalid Method: ") + rec.method[0]);
        return;
    }
    starter = StarterOfPlace(s, rec, team, place);
}

namespace {

// s0 is the pitcher the rotation chose, and he is returned whenever no better answer exists: no
// starts on record, nobody outside the rotation with a start, or four tired draws in a row.
int SpotStarter(Session& s, int team, const std::string& method, int s0) {
    const int last = s.g.tm.LastPitcherSlot(team);
    int n = method.size() > 1 ? Digit(method[1]) : -1;
    if (n < 0) n = 0;
    int g = 0;
    for (int k = FirstPitcherSlot; k <= last; ++k) g += GamesStarted(s, k, team);
    if (g == 0) return s0;
    float r = static_cast<float>(s.Rnd());
    // Compares his share of the team's starts with an even turn among n spots. With n = 5 and 30
    // of 162 starts, 5 * 30 / 162 is about 0.93, so a spot starter is wanted roughly 7 times in
    // 100; at 33 starts the value passes 1 and he keeps his turn.
    bool wanted = static_cast<float>(n) * static_cast<float>(GamesStarted(s, s0, team)) / static_cast<float>(g) < r;
    // Even when chance keeps him, a pitcher who still needs rest under the days-off rule gives
    // way.
    if (!wanted && !(s.prefs.DaysOffRule != 0 && RestDaysLeft(s, s0, team) > 0)) return s0;
    int idx = FindRotation(s, s.g.tm.TeamFile(team));
    RotationRecord none;
    none.starters = {};
    if (idx == 0) console::ShowMessageBox(s, "AutoPit: Spot Starter Error: " + s.g.tm.TeamFile(team));
    const RotationRecord& rec = idx != 0 ? s.mgr.RotationList[idx - 1] : none;
    std::vector<int> cands;
    int g2 = 0;
    for (int k = FirstPitcherSlot; k <= last; ++k) {
        if (std::find(rec.starters.begin() + 1, rec.starters.end(), k) != rec.starters.end()) continue;
        cands.push_back(k);
        g2 += GamesStarted(s, k, team);
    }
    // Also covers an empty candidate list, so cands.back() and the division below are sound.
    if (g2 == 0) return s0;
    // Each try draws by share of starts among the candidates. A tired pick is drawn again, up to
    // four times in all, after which the rotation's man starts even if he is tired himself.
    for (int draw = 1; draw <= 4; ++draw) {
        float x = static_cast<float>(s.Rnd()), sum = 0;
        int pick = cands.back();
        for (int k : cands) {
            sum += static_cast<float>(GamesStarted(s, k, team)) / static_cast<float>(g2);
            if (sum > x) {
                pick = k;
                break;
            }
        }
        if (s.prefs.StatsStem.empty() || s.prefs.DaysOffRule == 0 || RestDaysLeft(s, pick, team) == 0) return pick;
    }
    return s0;
}

} // namespace

void AutoPit(Session& s) {
    for (int team = 1; team <= 2; ++team) {
        // A reference, because the choice is cleared below once copied: a starter option holds for
        // one game, after which the general method applies again.
        std::string& option = team == 1 ? s.prefs.VisStarter : s.prefs.HomeStarter;
        std::string method = s.prefs.RotationMethod.empty() ? std::string("S5") : s.prefs.RotationMethod;
        std::string use = "N";
        if (!option.empty()) {
            method = option;
            use = "Y";
        }
        option.clear();
        int starter = FirstPitcherSlot;
        AutoPitcher(s, team, method, use, starter);
        if (SpotStartersOn(s, team)) starter = SpotStarter(s, team, method, starter);
        s.g.tm.CurPitcher(team) = starter;
        // Must come before SetStaminaFactor, which takes a count of 1 to mean that the pitcher is
        // the starter.
        s.g.tm.np(team) = 1;
        s.g.tm.iyp(1, team) = starter;
        SetStaminaFactor(s, team);
    }
}

std::string SeasonKey(const Session& s, int team, const std::string& name) {
    return engine::SeasonKey(s.g.tm.LeagueLetter(team), s.g.tm.TeamName(team), name);
}

int RestDaysFromRecord(int restNeeded, int lastDay, int today, bool schedulePlay) {
    int d = restNeeded;
    // The day right after the last outing does not yet count as rest: with 4 needed and day 100
    // the last, day 101 still gives 4 and day 102 gives 3. A last day that is not before today
    // leaves the need unchanged.
    if (schedulePlay && lastDay < today) d = d - (today - lastDay) + 1;
    return std::clamp(d, 0, 4);
}

// A pitcher without a season record, or a season without a table, counts as rested. With no
// schedule file the stored need is used as it stands, only clamped to 0..4.
int RestDaysLeft(const Session& s, int slot, int team) {
    const SeasonTable& t = s.stats.PitcherStatTable;
    if (t.Empty()) return 0;
    int found = 0, pos = 0;
    engine::FindPitStat(t, 1, StatKeyLen, 1, t.Count(), SeasonKey(s, team, s.g.pl.PlayerName(slot, team)), found, pos);
    if (found == 0) return 0;
    const bool schedule = !s.shell.SchFile.empty();
    const int today = schedule ? console::DayOfYear(s.shell.SchDate) : 0;
    return RestDaysFromRecord(t.Get(found, pit::RestDays), t.Get(found, pit::LastDay), today, schedule);
}

namespace {

// At-bats so far this season: the season-to-date figure of his roster slot
// with performance focusing, else his batting season record; 0 when none.
int SeasonABSoFar(const Session& s, int slot, int team) {
    if (s.prefs.PerfFocus == "Y") {
        const int ref = s.g.pl.LineupRef(slot, team);
        // LineupRef may lie outside the table, and such a reference counts as 0 at-bats rather
        // than being looked up.
        return PlayerTable<int>::InRange(ref, team) ? s.stats.sim.SimAB(ref, team) : 0;
    }
    const SeasonTable& t = s.stats.BatterStatTable;
    if (t.Empty()) return 0;
    int found = 0, pos = 0;
    engine::FindBatStat(t, 1, StatKeyLen, 1, t.Count(), SeasonKey(s, team, s.g.pl.PlayerName(slot, team)), found, pos);
    return found != 0 ? t.Get(found, bat::AB) : 0;
}

} // namespace

// Peaks at u = 0.5 and falls off evenly on both sides: from about 2.10 to 0.93 for a pitch factor
// below 2.5, and from about 1.95 to 0.87 otherwise. fabs is needed because a negative base with
// the power 0.3 gives no number.
float StarterStaminaFactor(float u, float pitchFactor) {
    const float sigma = pitchFactor < 2.5f ? 0.19f : 0.205f;
    const float e = std::pow(std::fabs(u - 0.5f), 0.3f);
    return std::pow(2.71f, -e) / (sigma * std::sqrt(2.0f * 3.14159f));
}

void SetStaminaFactor(Session& s, int team) {
    auto& tm = s.g.tm;
    if (tm.np(team) == 1) {
        tm.StaminaFactor(team) = StarterStaminaFactor(static_cast<float>(s.Rnd()), tm.PitchFactor(team));
        return;
    }
    int inning = s.g.gs.Inning;
    // The later a reliever comes in, the lower his base and the narrower the spread added to it. A
    // draw of 5 gives 14 tenths, or 1.4, before the sixth inning, and 12 tenths, or 1.2, from the
    // eighth on.
    int tenths = inning < 6 ? 9 + s.RandomInt(11) : inning <= 7 ? 8 + s.RandomInt(8) : 7 + s.RandomInt(7);
    tm.StaminaFactor(team) = static_cast<float>(tenths) / 10.0f;
}

int MaxSaves(const Session& s, int team) {
    int best = 0;
    for (int k = FirstPitcherSlot; k <= s.g.tm.LastPitcherSlot(team); ++k)
        best = std::max(best, s.g.pl.SeasonCS(k, team));
    return best;
}

// BATTER-OVERUSE: a batter who has had more at-bats so far than 1.15 times his
// season's is rated down in proportion.
float OveruseScale(const Session& s, int slot, int team) {
    if (!OveruseCounts(s)) return 1.0f;
    const int ab = s.g.pl.SeasonAB(slot, team);
    const int a = SeasonABSoFar(s, slot, team);
    // With 400 season at-bats the limit is 460: at 460 the scale is still 1, at 461 it drops
    // straight to about 0.87, and at 500 it is 0.8. A batter with no season at-bats who has batted
    // gets 0.
    if (static_cast<float>(a) > 1.15f * static_cast<float>(ab) && a > 0)
        return static_cast<float>(ab) / static_cast<float>(a);
    return 1.0f;
}

// The rates are shares of plate appearances, so dividing by 1 less the walk rate puts them on the
// at-bat scale of SeasonHitterRating. A home run counts as a hit plus 1.5 more. 0 means that there
// are no usable league figures, and PinchHitterRating tests for that.
float LeagueHitterRating(const Session& s, int team) {
    const auto& tm = s.g.tm;
    const float hits = tm.League1BRate(team) + tm.League2BRate(team) + tm.League3BRate(team) + tm.LeagueHRRate(team);
    const float atBats = 1.0f - tm.LeagueBBRate(team);
    if (hits <= 0.0f || atBats <= 0.0f) return 0.0f;
    return (hits + 1.5f * tm.LeagueHRRate(team)) / atBats;
}

// The caller must rule out 0 at-bats, as HitterRating does. 150 hits with 20 home runs in 500
// at-bats give (150 + 30) / 500 = 0.36.
float SeasonHitterRating(const Session& s, int slot, int team) {
    const auto& pl = s.g.pl;
    return (static_cast<float>(pl.SeasonH(slot, team)) + 1.5f * static_cast<float>(pl.SeasonHR(slot, team))) /
           static_cast<float>(pl.SeasonAB(slot, team));
}

float HitterRating(const Session& s, int slot, int team) {
    if (s.g.pl.SeasonAB(slot, team) == 0) return 0;
    return SeasonHitterRating(s, slot, team) * OveruseScale(s, slot, team);
}

// Works out the league rating anew at each call; code that rates a whole bench can compute it once
// and use the form below.
float PinchHitterRating(const Session& s, int slot, int team) {
    return PinchHitterRating(s, slot, team, LeagueHitterRating(s, team));
}

float PinchHitterRating(const Session& s, int slot, int team, float league) {
    const auto& pl = s.g.pl;
    const int ab = pl.SeasonAB(slot, team);
    if (league <= 0.0f || ab == 0) return HitterRating(s, slot, team);
    const float h = static_cast<float>(pl.SeasonH(slot, team)) + 1.5f * static_cast<float>(pl.SeasonHR(slot, team));
    // Adds PinchPriorAtBats at-bats at the league's rate to his own, so that a few lucky hits
    // don't make a star. At exactly that many at-bats of his own he lands halfway between his
    // rating and the league's; with more, his own figures prevail.
    const float base = (h + PinchPriorAtBats * league) / (static_cast<float>(ab) + PinchPriorAtBats);
    return base * OveruseScale(s, slot, team);
}

// The bare cubic can leave the range of a chance: x = 1 gives about -0.01, x = 2 about 0.60, x = 3
// about 0.90 and x = 4 about 0.992. CompleteGameChance limits it to 0.01..0.99, so neither outcome
// is ever certain.
float CompleteGameCurve(float x) {
    float f = 330.17f - 206.33f * x + 42.39f * x * x - 2.84f * x * x * x;
    return 1.0f - f / 162.0f;
}

float CompleteGameChance(float x) { return std::clamp(CompleteGameCurve(x), 0.01f, 0.99f); }

} // namespace krv::manager
