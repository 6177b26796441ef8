#include "manager/manage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "console/text.h"
#include "engine/announcer.h"
#include "engine/arithmetic.h"
#include "manager/engine_calls.h"
#include "manager/lineup.h"
#include "manager/reliever.h"
#include "manager/rotation.h"
#include "shared/requests.h"

namespace krv::manager {

RunAllowance RunAllowanceFor(float pf) {
    if (pf >= 2.5f) return {5, 3, 2};
    if (pf < 1.2f) return {10, 8, 7};
    int a = static_cast<int>(std::nearbyint(11.0f - 2.0f * pf));
    return {a, a - 2, a - 3};
}

float StealTendencyBySpeed(int speed) {
    static constexpr float table[10] = {0, 0.01f, 0.03f, 0.06f, 0.09f, 0.12f, 0.16f, 0.22f, 0.30f, 0.42f};
    return table[std::clamp(speed, 1, 9)];
}

int PitchOutBase(int speed) {
    if (speed < 5) return 140;
    if (speed <= 6) return 135;
    if (speed == 7) return 145;
    if (speed == 8) return 150;
    return 165;
}

namespace {

// A stable insertion sort: the candidate lists hold at most fifteen entries,
// where std::stable_sort would take a scratch buffer from the heap each call.
template <class List, class Before>
void SortStable(List& list, Before before) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        auto item = list[i];
        std::size_t j = i;
        for (; j > 0 && before(item, list[j - 1]); --j) list[j] = list[j - 1];
        list[j] = item;
    }
}

// An upper-case letter is its own: only the others are asked of the locale
// (the hand letters of a team file are upper-case as a rule).
char UpperChar(char c) {
    if (c >= 'A' && c <= 'Z') return c;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// A hand column's one letter ("R", "L", "S", "B"), upper-cased; '\0' when
// the column is not one letter.
char HandLetter(const std::string& hand) { return hand.size() == 1 ? UpperChar(hand[0]) : '\0'; }

// Whether two hand columns read the same, letter case aside.
bool SameHand(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperChar(x) == UpperChar(y); });
}

int NextBatterOf(int batterSlot) { return batterSlot >= 9 ? 1 : batterSlot + 1; }

// Bit p of OwnFits[own]: engine::PrimaryFits(p, own), for positions 0..31
// but 1 and 10, where everyone may pinch-hit (no own position outside 0..9
// fits anywhere).
constexpr auto OwnFits = [] {
    std::array<std::uint32_t, 10> t{};
    for (int own = 0; own < 10; ++own)
        for (int p = 0; p < 32; ++p)
            if (p != 1 && p != 10 && engine::PrimaryFits(p, own)) t[static_cast<std::size_t>(own)] |= std::uint32_t{1} << p;
    return t;
}();

// The cells of one team's bench search, each table's row looked up once per
// search instead of once per slot and table (a 2023 bench is about thirty
// slots, looked through at most decisions). Indexed by slot 0..MaxPlayerSlot.
struct BenchRows {
    BenchRows(const PlayerTables& pl, int team)
        : name(pl.PlayerName.Row(team)), used(pl.UsedFlag.Row(team)), ref(pl.LineupRef.Row(team)),
          code(pl.PosCode.Row(team)), speed(pl.SpeedRating.Row(team)), games1(pl.PosGames.Row(team, 1)),
          list{pl.PosCodeList.Row(team, 1), pl.PosCodeList.Row(team, 2), pl.PosCodeList.Row(team, 3),
               pl.PosCodeList.Row(team, 4)} {}
    // Whether one of the slot's four listed positions is pos.
    bool ListsPos(int slot, int pos) const {
        return list[0][slot] == pos || list[1][slot] == pos || list[2][slot] == pos || list[3][slot] == pos;
    }
    const std::string* name;
    const int *used, *ref, *code, *speed, *games1;
    std::array<const int*, 4> list; // PosCodeList k = 1..4
};

// One call of Manage: the situation, read once, and the decisions.
class Decision {
public:
    Decision(Session& s, int& pinchSlot, int& runnerPos)
        : s_(s), g_(s.g), gs_(s.g.gs), pl_(s.g.pl), tm_(s.g.tm), req_(s.g.req), pinchSlot_(pinchSlot),
          runnerPos_(runnerPos), reg_(s.prefs.RegulationInnings), it_(gs_.it), id_(gs_.id) {
        ro_ = RunnersOn(s);
    }

    void Run() {
        Trail('1');
        s_.mgr.PinchCandidates.clear();
        if (tm_.ComputerManaged(id_) != 0) {
            if (Field()) return; // a pitching change ends this call
        }
        AtBat();
    }

private:
    // The digits of the call are gathered here and handed to the session's
    // trail at the end (or before the error screen shows it): a push onto the
    // session's string per step cost more than most steps. A call writes
    // at most TrailSteps digits besides one per pinch-hit candidate, and
    // the candidates' digits (TrailCandidate) leave room for them: the
    // steps' digits need no check of their own.
    static constexpr std::size_t TrailSteps = 24;
    void Trail(char c) {
#ifdef KRV_CHECKED
        if (trailLength_ == trail_.size()) {
            std::fputs("Manage: more decision digits than the trail holds\n", stderr);
            std::abort();
        }
#endif
        trail_[trailLength_++] = c;
    }
    void TrailCandidate() {
        if (trailLength_ + TrailSteps >= trail_.size()) FlushTrail();
        trail_[trailLength_++] = '2';
    }

public:
    void FlushTrail() {
        s_.mgr.DecisionTrail.append(trail_.data(), trailLength_);
        trailLength_ = 0;
    }

private:
    bool Shown() const { return s_.prefs.Delay != 0; }
    bool IsPitcher(int slot, int team) const { return pl_.PosCode(slot, team) == 1; }
    float Rnd() { return static_cast<float>(s_.Rnd()); }

    // ---------------- the team in the field
    bool Field() {
        lead_ = tm_.Runs(id_) - tm_.Runs(it_);
        InfieldIn();
        PitchOut();
        WalkOrPitchAround();
        return PitchingChange();
    }

    void InfieldIn() {
        if (gs_.Outs < 2 && gs_.Runner3 != 0) {
            if (gs_.Inning <= reg_ - 3) {
                if ((gs_.Runner1 == 0 || gs_.Outs == 0) && gs_.Inning - lead_ >= reg_ - 3) Request(req_, krv::Decision::InfieldIn);
            } else if (lead_ < 2) {
                Request(req_, krv::Decision::InfieldIn);
            }
        }
        Trail('2');
    }

    void PitchOut() {
        if (lead_ > 2 || lead_ < -4) {
            Trail('4');
            return;
        }
        if (gs_.Inning >= reg_ && std::abs(lead_) > 1) return;
        const int leadRunner = gs_.Runner3 != 0 ? gs_.Runner3 : gs_.Runner2 != 0 ? gs_.Runner2 : gs_.Runner1;
        if (leadRunner == 0 || gs_.Runner3 != 0) return;
        int penalty = 0;
        if (tm_.TeamStealAttempts(it_) > 4) penalty += 10;
        if (tm_.RunnerStealAttempts(pl_.LineupRef(leadRunner, it_), it_) > 2) penalty += 20;
        const int balls = gs_.PitchOutBalls;
        if (gs_.Runner2 == 0) {
            const int speed = pl_.SpeedRating(gs_.Runner1, it_);
            const int t = PitchOutBase(speed) + 20 * balls - penalty;
            if (balls < 2 && 10 * speed + s_.RandomInt(100) > t) Request(req_, krv::Decision::PitchOut);
            if (gs_.Inning > reg_ - 2 && std::abs(lead_) < 2 && speed > 5 && balls < 2 && s_.RandomInt(10) > 5)
                Request(req_, krv::Decision::PitchOut);
            Trail('3');
            return;
        }
        if (lead_ == 0 && gs_.Inning > reg_ - 2) return;
        int t = gs_.Outs == 0 ? 160 : gs_.Outs == 1 ? 140 : 180;
        if (PitcherHand() == 'R') t += 20;
        t += 20 * balls - penalty;
        if (balls < 2 && 10 * pl_.SpeedRating(gs_.Runner2, it_) + s_.RandomInt(100) > t) Request(req_, krv::Decision::PitchOut);
        Trail('4');
    }

    void WalkOrPitchAround() {
        const int next = NextBatterOf(gs_.BatterSlot);
        const bool nextIsPitcher = IsPitcher(next, it_);
        const bool firstEmpty = gs_.Runner1 == 0;
        if (gs_.Inning >= reg_ && it_ == 2 && lead_ == 0 && gs_.Outs < 2 && gs_.Runner3 != 0 &&
            (firstEmpty || gs_.Runner2 == 0)) {
            Request(req_, krv::Decision::IntentWalk);
            if (Shown()) {
                std::string a = "A critical point has been reached!", b = "They're gonna load 'em up!";
                engine::AddPlayText(s_, id_, a);
                engine::AddPlayText(s_, id_, b);
            }
            ++s_.tuning.IWalk1Count;
            return;
        }
        Trail('5');
        // How much better the batter hits than the next one: worked out only
        // when a rule reads it.
        auto gap = [&] { return BatterRating() - OrderRating(next); };
        if (gs_.Inning >= reg_ - 6 && firstEmpty && (gs_.Runner2 != 0 || gs_.Runner3 != 0) && lead_ < 6 &&
            ro_ < lead_) {
            float t = nextIsPitcher ? 0.12f : gs_.Inning >= reg_ - 1 ? 0.014f : gs_.Inning >= reg_ - 3 ? 0.018f : 0.022f;
            if (gap() > t && Rnd() < 0.95f) {
                Request(req_, krv::Decision::IntentWalk);
                Announce("18", gs_.BatterSlot);
                Announce("19", next);
                ++(nextIsPitcher ? s_.tuning.IWalk2Count : s_.tuning.IWalk3Count);
                return;
            }
        }
        Trail('6');
        if (firstEmpty && lead_ < 4) {
            float t = nextIsPitcher ? 0.15f : 0.095f;
            if (gap() > t && Rnd() < 0.9f) {
                Request(req_, krv::Decision::PitchAround);
                Announce("21", gs_.BatterSlot);
                Announce("22", next);
                ++(nextIsPitcher ? s_.tuning.PitchArndGet2PitCount : s_.tuning.PitchArndOtherCount);
            }
        }
    }

    void Announce(const char* c, int slot) {
        if (Shown()) engine::PlayMsg(s_, c, "0", "0", "29", slot, it_, 0, 0);
    }

    bool Change(int reason) {
        Request(req_, krv::Decision::VisitMound);
        if (reason != 0 && tm_.np(id_) == 1) ++s_.tuning.ChangeReasons[reason];
        return true;
    }

    bool PitchingChange() {
        Trail('7');
        if (tm_.PitchCount(id_) < 10) return false;
        // Without an available reliever no change is made. The relievers are
        // counted once, when a rule first holds or before a rule's draw.
        int count = -1, last = 0;
        auto relievers = [&] {
            if (count < 0) {
                CountRelievers(s_, id_, count, last);
                s_.mgr.WorkCount = count;
            }
            return count;
        };
        auto change = [&](int reason) { return relievers() >= 1 && Change(reason); };
        const RunAllowance a = RunAllowanceFor(tm_.PitchFactor(id_));
        const int ip = gs_.ip;
        const int r = g_.gc.GamePitR(ip, id_), o = g_.gc.GamePitOuts(ip, id_), h = ro_ / 2;
        const bool starter = tm_.np(id_) == 1;
        if (r >= a.all && o < 9) return change(1);
        if (h + r > a.all + 2) return change(2);
        Trail('8');
        if (std::abs(lead_) < 6 + ro_) {
            bool bombed = starter ? h + r > a.all : gs_.Inning <= 5 ? h + r > a.early : h + r > a.late;
            if (bombed) return change(starter ? 3 : 0);
        }
        Trail('9');
        // The pitch limit is only worked out when a rule needs it.
        const bool cleanStart = gs_.Outs == 0 && ro_ == 0;
        auto limit = [&] { return tm_.StaminaFactor(id_) * static_cast<float>(PitcherStamina(s_, ip, id_)); };
        if (cleanStart && tm_.Hits(it_) >= 2 && tm_.Runs(it_) >= 1 && pl_.SeasonG(ip, id_) != 0 &&
            static_cast<float>(tm_.PitchCount(id_)) > limit())
            return change(4);
        Trail('0');
        // The situation first: most decisions are not in it, and none of
        // these questions draws or changes anything.
        if ((gs_.Inning == 7 || gs_.Inning == 8) && starter && cleanStart && pl_.SeasonG(ip, id_) != 0 &&
            tm_.PitcherBatted(id_) == 0 && tm_.Hits(it_) >= 2 &&
            static_cast<float>(tm_.PitchCount(id_)) > 0.8f * limit() && relievers() > 2 &&
            Rnd() < CompleteGameChance(tm_.PitchFactor(id_)) / 2)
            return Change(5);
        if (gs_.Inning > 7) {
            Trail('1');
            // The staff is counted only when the situation calls for a
            // closer: both questions only read the tables.
            if (CloserWanted() && relievers() >= 1 && CloserCall(o)) return Change(0);
        }
        if (o > 29) return change(0);
        return false;
    }

    // Whether the team in the field has a closer to call for and a lead or
    // tie he could keep.
    bool CloserWanted() const {
        return tm_.PitchFactor(id_) > 2.1f && tm_.LastPitcherSlot(id_) > 16 && tm_.CloserUsed(id_) == 0 &&
               tm_.Hits(it_) >= 2 && lead_ >= 0 && lead_ <= 3 && MaxSaves(s_, id_) > 9;
    }

    // In a closer situation: whether the closer comes in now.
    bool CloserCall(int outs) {
        const float r = Rnd();
        const bool clean = gs_.Outs == 0 && ro_ == 0;
        auto strict = [&] {
            if (gs_.Inning > 8 && lead_ >= 2) return (clean && r < 1.0f - 0.1f * static_cast<float>(lead_)) || lead_ < ro_ + 2;
            if (gs_.Inning > 8 && lead_ == 1) return (clean && r < 0.9f) || ro_ >= 1;
            return false;
        };
        bool call;
        if (s_.prefs.StrictCloserRule != 0) {
            call = strict();
        } else if (gs_.Inning == 8) {
            call = lead_ >= 2 ? gs_.Outs >= 1 && lead_ < ro_ + 2 && outs >= 2 && r < 0.8f
                   : lead_ == 1 ? gs_.Outs >= 1 && ro_ >= 1 && outs >= 2 && r < 0.8f
                                : false;
        } else {
            call = strict() || (lead_ == 0 && ro_ >= 1 && r < 0.3f);
        }
        if (tm_.np(id_) == 1 && tm_.Runs(it_) == 0 && lead_ >= ro_) call = false;
        if (tm_.PitcherBatted(id_) != 0 && ro_ + gs_.Outs < 2) call = false;
        if (!call) return false;
        const int ip = gs_.ip;
        auto rested = [&](int k) { return pl_.RestDays(k, id_) == 0 || s_.prefs.DaysOffRule == 0; };
        if (tm_.HasSaves(id_) != 0) {
            for (int k = FirstPitcherSlot; k <= tm_.LastPitcherSlot(id_); ++k)
                if (k != ip && pl_.UsedFlag(k, id_) == 0 && pl_.SeasonCS(k, id_) > 0 && rested(k)) return true;
            return false;
        }
        return ip != 15 && pl_.UsedFlag(15, id_) == 0 && rested(15);
    }

    // ---------------- the team at bat
    void AtBat() {
        Trail('2');
        if (tm_.ComputerManaged(it_) == 0) return;
        lastPitcher_ = tm_.LastPitcherSlot(it_); // the batting team's staff, read once
        d_ = tm_.Runs(id_) - tm_.Runs(it_);
        const int b = gs_.BatterSlot;
        const int cur = tm_.CurPitcher(it_);
        pitcherAtBat_ = IsPitcher(b, it_) && pl_.PlayerName(b, it_) == pl_.PlayerName(tm_.iyp(tm_.np(it_), it_), it_);
        Trail('3');
        bool hitFor = false;
        bool search = true;
        if (pitcherAtBat_) {
            if (Relievers() == 0 || tm_.Hits(id_) == 0) search = false;
            else hitFor = ReasonsToHitForPitcher(cur);
        }
        if (search) {
            if (PinchHit(hitFor)) return;
        }
        if (Bunt()) return;
        if (Steal()) return;
        PinchRun();
        Trail('1');
    }

    bool ReasonsToHitForPitcher(int cur) {
        bool hitFor = false;
        const bool starter = tm_.np(it_) == 1;
        if (pl_.SeasonG(cur, it_) != 0 &&
            static_cast<float>(tm_.PitchCount(it_) + 7) > tm_.StaminaFactor(it_) * static_cast<float>(PitcherStamina(s_, cur, it_)))
            hitFor = true;
        if (gs_.Inning == reg_ - 2 && starter) {
            float p = std::min(0.99f, CompleteGameCurve(tm_.PitchFactor(it_)));
            if (Rnd() < p / 2) {
                hitFor = true;
                ++s_.tuning.ChangeReasons[6];
            }
        }
        const int battingLead = -d_;
        if (tm_.PitchFactor(it_) > 2.1f && tm_.LastPitcherSlot(it_) > 16 && tm_.CloserUsed(it_) == 0 &&
            gs_.Inning > reg_ - 2 && battingLead >= 0 && battingLead <= 3 && g_.gc.GamePitOuts(cur, it_) > 0 &&
            MaxSaves(s_, it_) > 9) {
            hitFor = true;
            if (starter) ++s_.tuning.ChangeReasons[7];
        }
        if (starter && g_.gc.GamePitOuts(cur, it_) < 27 && tm_.Runs(id_) == 0 && battingLead > 0) hitFor = false;
        return hitFor;
    }

    // The hand letter of the pitcher in the field, read once per call.
    char PitcherHand() {
        if (pitcherHand_ == nullptr) {
            pitcherHand_ = &pl_.PlayerHand(gs_.ip, id_);
            pitcherLetter_ = HandLetter(*pitcherHand_);
            pitcherOneLetter_ = pitcherHand_->size() == 1 && pitcherLetter_ != '\0';
        }
        return pitcherLetter_;
    }

    // The batter's rating, worked out once per call: nothing that it reads
    // changes while the manager decides.
    float BatterRating() {
        if (!batterRated_) {
            batterRating_ = OrderRating(gs_.BatterSlot);
            batterRated_ = true;
        }
        return batterRating_;
    }

    // HitterRating of a batting slot of the batting team, the season part of
    // slots 1..9 kept from one decision to the next while their line-up is.
    float OrderRating(int slot) {
        if (slot < 1 || slot > 9) return HitterRating(s_, slot, it_);
        const std::size_t team = CheckIndex(it_, 0, 2);
        OrderRatings& o = s_.mgr.OrderRating[team];
        if (o.revision != g_.LineupRevision[team]) {
            o.revision = g_.LineupRevision[team];
            o.known = 0;
        }
        const std::uint32_t bit = std::uint32_t{1} << slot;
        float& season = o.season[static_cast<std::size_t>(slot)];
        if ((o.known & bit) == 0) {
            season = pl_.SeasonAB(slot, it_) != 0 ? SeasonHitterRating(s_, slot, it_) : 0.0f;
            o.known |= bit;
        }
        // Times a scale of 1 the rating is itself; 0 (no at-bats) times any
        // scale is 0, as HitterRating gives.
        const float r = OveruseCounts(s_) ? season * OveruseScale(s_, slot, it_) : season;
#ifdef KRV_CHECKED
        if (FloatBits(r) != FloatBits(HitterRating(s_, slot, it_))) {
            std::fputs("Manage: a batting slot's season line changed without a new LineupRevision\n", stderr);
            std::abort();
        }
#endif
        return r;
    }

    // Whether a pitcher of that name has pitched for the batting team in this
    // game; the names of the game's pitchers are looked up once per call.
    bool UsedPitcherName(const std::string& name) {
        if (usedCount_ < 0) {
            usedCount_ = 0;
            for (int i = 1; i <= tm_.np(it_) && i <= MaxPitchersPerGame; ++i) {
                usedNames_[usedCount_] = &pl_.PlayerName(tm_.iyp(i, it_), it_);
                usedLengths_ |= LengthBit(usedNames_[usedCount_]->size());
                ++usedCount_;
            }
        }
        // Most bench names differ in length from every used pitcher's name.
        if ((usedLengths_ & LengthBit(name.size())) == 0) return false;
        for (int i = 0; i < usedCount_; ++i)
            if (*usedNames_[i] == name) return true;
        return false;
    }

    // A name length's bit in usedLengths_ (63 stands for 63 or more).
    static std::uint64_t LengthBit(std::size_t length) {
        return std::uint64_t{1} << std::min<std::size_t>(length, 63);
    }

    // The bench rows of the batting team; a first bench slot before the
    // tables is the index error the table reports.
    BenchRows Bench(int first) const {
        if (first < 0) CheckIndex(first, 0, MaxPlayerSlot);
        return BenchRows(pl_, it_);
    }

    // Whether a roster slot is one of the batting team's staff.
    bool StaffRef(int ref) const { return !(ref > lastPitcher_ || ref < FirstPitcherSlot); }

    // The batting team's available relievers, counted at the first question
    // of the call: nothing a decision reads them for changes while it decides.
    int Relievers() {
        if (relievers_ < 0) {
            CountRelievers(s_, it_, relievers_, lastReliever_);
            s_.mgr.WorkCount = relievers_;
        }
        return relievers_;
    }

    bool OnlyReliever(int slot) {
        return Relievers() == 1 && pl_.PlayerName(lastReliever_, it_) == pl_.PlayerName(slot, it_);
    }

    // Whether a bench slot's positions are his list (with games at the first)
    // rather than his own position code.
    static bool Listed(const BenchRows& rows, int c) { return rows.games1[c] > 0 && rows.list[0][c] > 0; }

    // Whether a bench slot may pinch-hit for a batter at position pos.
    static bool PinchFits(const BenchRows& rows, int pos, int c) {
        if (pos == 1 || pos == 10) return true;
        return Listed(rows, c) ? rows.ListsPos(c, pos) : engine::PrimaryFits(pos, rows.code[c]);
    }

    // Marks open place `bit` (slot c) in byPosition[p] for the positions
    // p = 0..31 PinchFits lets him bat for (1 and 10, where everyone fits,
    // Read marks for all places at the end).
    static void MarkFits(BenchReading& b, const BenchRows& rows, int c, std::uint64_t bit) {
        if (Listed(rows, c)) {
            for (const int* list : rows.list)
                if (list[c] >= 0 && list[c] < 32) b.byPosition[static_cast<std::size_t>(list[c])] |= bit;
            return;
        }
        const int own = rows.code[c];
        if (own < 0 || own >= static_cast<int>(OwnFits.size())) return;
        for (std::uint32_t m = OwnFits[static_cast<std::size_t>(own)]; m != 0; m &= m - 1)
            b.byPosition[static_cast<std::size_t>(std::countr_zero(m))] |= bit;
    }

    // The batting team's bench reading (first <= MaxPlayerSlot): the one
    // kept from an earlier decision while no reset or substitution has
    // changed the tables since (most decisions of a game find the bench as
    // the last one left it), otherwise read again. The used-name marks are
    // kept while the game's pitchers are the same, the ratings while what
    // they are worked out from besides the player's own line is.
    BenchReading& Reading(const BenchRows& rows, int first) {
        BenchReading& b = s_.mgr.PinchBench[static_cast<std::size_t>(it_)];
        if (b.first != first || b.revision != g_.LineupRevision[static_cast<std::size_t>(it_)]) {
            Read(b, rows, first);
            b.revision = g_.LineupRevision[static_cast<std::size_t>(it_)];
        } else {
#ifdef KRV_CHECKED
            CheckReading(b, rows, first);
#endif
        }
        if (!SamePitchers(b)) {
            b.pitchers = tm_.np(it_);
            for (int i = 1; i <= b.pitchers && i <= MaxPitchersPerGame; ++i) b.pitcherSlots[i] = tm_.iyp(i, it_);
            b.usedKnown = b.usedNames = 0;
        }
        const auto basis = RatingBasis();
        if (basis != b.ratingBasis) {
            b.ratingBasis = basis;
            for (int i = 0; i < b.count; ++i) b.open[i].rated = false;
        }
        return b;
    }

    bool SamePitchers(const BenchReading& b) const {
        if (b.pitchers != tm_.np(it_)) return false;
        for (int i = 1; i <= b.pitchers && i <= MaxPitchersPerGame; ++i)
            if (b.pitcherSlots[i] != tm_.iyp(i, it_)) return false;
        return true;
    }

    // What a bench player's rating is worked out from besides his own line
    // and name: the league's rating and the settings of the at-bat limit.
    std::array<std::uint32_t, 2> RatingBasis() {
        const auto& p = s_.prefs;
        const std::uint32_t flags = (p.BatterOveruse != 0 ? 1u : 0u) | (p.StatsStem.empty() ? 2u : 0u) |
                                    (s_.shell.SchFile.empty() ? 4u : 0u) | (p.PerfFocus == "Y" ? 8u : 0u);
        return {FloatBits(LeagueRating()), flags};
    }

    float LeagueRating() {
        if (!leagueRated_) {
            leagueRating_ = LeagueHitterRating(s_, it_);
            leagueRated_ = true;
        }
        return leagueRating_;
    }

    void Read(BenchReading& b, const BenchRows& rows, int first) const {
        static_assert(MaxPlayerSlot < 64);
        b.first = first;
        b.count = 0;
        b.pitchers = -1;
        b.byPosition.fill(0);
        b.runnersRead = false;
        for (int c = first; c <= MaxPlayerSlot; ++c) {
            if (!engine::SortsAfterBang(rows.name[c]) || rows.used[c] != 0 || StaffRef(rows.ref[c])) continue;
            const int i = b.count++;
            const std::uint64_t bit = std::uint64_t{1} << i;
            BenchSlotReading& e = b.open[static_cast<std::size_t>(i)];
            e = {};
            e.slot = c;
            MarkFits(b, rows, c, bit);
        }
        const std::uint64_t all = b.count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << b.count) - 1;
        b.byPosition[1] = b.byPosition[10] = all;
    }

    // The pinch-run search's part of a reading.
    static void ReadRunners(BenchReading& b, const BenchRows& rows) {
        b.byListed.fill(0);
        b.namedAfterA = 0;
        for (int i = 0; i < b.count; ++i) {
            const int c = b.open[static_cast<std::size_t>(i)].slot;
            const std::uint64_t bit = std::uint64_t{1} << i;
            for (const int* list : rows.list)
                if (list[c] >= 0 && list[c] < 32) b.byListed[static_cast<std::size_t>(list[c])] |= bit;
            if (engine::SortsAfter(rows.name[c], 'A')) b.namedAfterA |= bit;
        }
        b.runnersRead = true;
    }

    // Whether the player of open place i has the name of one of the game's
    // pitchers, as kept in the reading.
    bool UsedName(BenchReading& b, int i, const std::string& name) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if ((b.usedKnown & bit) == 0) {
            if (UsedPitcherName(name)) b.usedNames |= bit;
            b.usedKnown |= bit;
        }
#ifdef KRV_CHECKED
        if (((b.usedNames & bit) != 0) != UsedPitcherName(name)) Stale();
#endif
        return (b.usedNames & bit) != 0;
    }

#ifdef KRV_CHECKED
    // A kept reading must be the one the tables give now: a change that
    // left LineupRevision alone stops the checked builds at once.
    void CheckReading(const BenchReading& kept, const BenchRows& rows, int first) const {
        BenchReading now;
        Read(now, rows, first);
        if (kept.runnersRead) ReadRunners(now, rows);
        bool same = now.count == kept.count && now.byPosition == kept.byPosition &&
                    (!kept.runnersRead || (now.byListed == kept.byListed && now.namedAfterA == kept.namedAfterA));
        for (int i = 0; same && i < now.count; ++i)
            same = now.open[i].slot == kept.open[i].slot;
        if (!same) Stale();
    }

    [[noreturn]] static void Stale() {
        std::fputs("Manage: the bench changed without a new LineupRevision\n", stderr);
        std::abort();
    }
#endif

    // A bench player's rating and the parts of the adjusted one that do not
    // depend on the pitcher, kept in the reading.
    void Rate(BenchSlotReading& e) {
        const int c = e.slot;
        const float raw = PinchHitterRating(s_, c, it_, LeagueRating());
        float adj = raw;
        const int g = pl_.SeasonG(c, it_);
        if (g > 0 && pl_.SeasonAB(c, it_) > 40) {
            int f = 0;
            for (int k = 1; k <= 4; ++k)
                if (pl_.PosCodeList(c, it_, k) > 1) f += pl_.PosGames(c, it_, k);
            if (f > 0) adj += std::clamp(static_cast<float>(g - f) / (5.0f * static_cast<float>(g)), 0.0f, 0.04f);
        }
        const std::string& hand = pl_.PlayerHand(c, it_);
#ifdef KRV_CHECKED
        if (e.rated) {
            if (FloatBits(e.raw) != FloatBits(raw) || FloatBits(e.fielded) != FloatBits(adj) ||
                e.hand != HandLetter(hand) || e.oneLetterHand != (hand.size() == 1) || e.plain != Thousandths(raw))
                Stale();
            return;
        }
#endif
        e.raw = raw;
        e.plain = Thousandths(raw);
        e.fielded = adj;
        e.hand = HandLetter(hand);
        e.oneLetterHand = hand.size() == 1;
        e.rated = true;
        e.adjustedFor = '\0';
    }

    void AddCandidate(BenchSlotReading& e) {
        TrailCandidate();
        auto& list = s_.mgr.PinchCandidates;
        if (list.size() >= 15) return;
#ifdef KRV_CHECKED
        Rate(e); // worked out again each time, and compared with the kept one
#else
        if (!e.rated) Rate(e);
#endif
        const char p = PitcherHand();
        // One letter each (as always in practice): the adjusted rating is
        // kept for the pitcher's letter.
        const bool letters = e.oneLetterHand && pitcherOneLetter_;
        if (!letters || e.adjustedFor != p) {
            e.adjusted = Adjusted(e, p, letters);
            e.adjustedFor = letters ? p : '\0';
        }
#ifdef KRV_CHECKED
        if (e.adjusted != Adjusted(e, p, letters)) Stale();
#endif
        list.push_back({e.plain, e.adjusted, e.slot});
    }

    // The rating against the pitcher in the field: for the hands, and for a
    // player among the first three of the bench.
    int Adjusted(const BenchSlotReading& e, char p, bool letters) const {
        const int c = e.slot;
        float adj = e.fielded;
        const char h = e.hand;
        const bool same = letters ? h == p : SameHand(pl_.PlayerHand(c, it_), *pitcherHand_);
        if (h == 'S' || h == 'B' || !same) adj += 0.06f;
        if (h == 'L' && p == 'L') adj = std::max(0.001f, adj - 0.2f);
        const int ref = pl_.LineupRef(c, it_), lp = lastPitcher_;
        if (ref >= lp + 1 && ref <= lp + 3) adj += 0.03f;
        return Thousandths(adj);
    }

    // A rating as kept in the list: thousandths, the rightmost four digits.
    static int Thousandths(float x) { return static_cast<int>(std::nearbyint(x * 1000.0f)) % 10000; }

    bool PinchHit(bool hitFor) {
        Trail('4');
        const int m = std::min(gs_.Inning, reg_);
        int w = ro_;
        if (ro_ == 1 && gs_.Runner1 == 0) w = 2;
        int i = 2, k = 2;
        const float pf = tm_.PitchFactor(it_);
        if (pitcherAtBat_ && pf < 2.5f) {
            i = static_cast<int>(std::nearbyint(11.0f - 3.0f * pf));
            k = static_cast<int>(std::nearbyint(2.0f * pf - 2.3f));
        }
        Trail('5');
        if (!((i < m && reg_ - k < m + d_ + w - gs_.Outs) || hitFor)) return false;
        const int pos = pl_.PosCode(gs_.BatterSlot, it_);
        const int first = lastPitcher_ + 1;
        const BenchRows rows = Bench(first);
        const bool keepReliever = tm_.NoReliefFromLineup(it_) != 0 && pos != 1;
        if (first <= MaxPlayerSlot) {
            BenchReading& bench = Reading(rows, first);
            // Every open place is asked for the used names first, in slot order
            // (the first question looks up the game's pitchers).
            const std::uint64_t all = bench.count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bench.count) - 1;
            for (std::uint64_t m = all & ~bench.usedKnown; m != 0; m &= m - 1) {
                const int i = std::countr_zero(m);
                s_.mgr.WorkIndex = bench.open[static_cast<std::size_t>(i)].slot; // the slot the error screen shows
                UsedName(bench, i, rows.name[bench.open[static_cast<std::size_t>(i)].slot]);
            }
            const bool masked = pos >= 0 && pos < 32; // byPosition answers PinchFits for him
            const std::uint64_t fitting = masked ? bench.byPosition[static_cast<std::size_t>(pos)] : all;
            for (std::uint64_t m = fitting & ~bench.usedNames; m != 0; m &= m - 1) {
                BenchSlotReading& e = bench.open[static_cast<std::size_t>(std::countr_zero(m))];
                const int c = e.slot;
                s_.mgr.WorkIndex = c;
                if (keepReliever && OnlyReliever(c)) continue;
                if (masked || PinchFits(rows, pos, c)) AddCandidate(e);
            }
#ifdef KRV_CHECKED
            for (int i = 0; i < bench.count; ++i) UsedName(bench, i, rows.name[bench.open[static_cast<std::size_t>(i)].slot]);
#endif
            s_.mgr.WorkIndex = MaxPlayerSlot; // the search went through every slot
        }
        Trail('6');
        auto& list = s_.mgr.PinchCandidates;
        if (list.empty()) return false;
        SortStable(list, [](const auto& a, const auto& b) { return a.plain > b.plain; });
        const float best = static_cast<float>(list.front().plain) / 1000.0f;
        const int inning = gs_.Inning;
        const float threshold = inning <= 3 ? 0.205f : inning == 4 ? 0.165f : inning == 5 ? 0.155f
                                : inning == 6 ? 0.145f : inning == 7 ? 0.135f : pitcherAtBat_ ? 0.04f : 0.07f;
        if (!(best - BatterRating() > threshold || hitFor)) return false;
        SortStable(list, [](const auto& a, const auto& b) { return a.adjusted > b.adjusted; });
        const float r = Rnd();
        std::size_t pick = 0;
        if (list.size() == 2) pick = r < 0.75f ? 0 : 1;
        else if (list.size() >= 3) pick = r < 0.7f ? 0 : r < 0.85f ? 1 : 2;
        Request(req_, krv::Decision::PinchHit);
        pinchSlot_ = list[pick].slot;
        if (pitcherAtBat_ && tm_.np(it_) == 1) ++s_.tuning.ChangeReasons[8];
        ++s_.tuning.PHitCount;
        return true;
    }

    bool Bunt() {
        Trail('7');
        const int b = gs_.BatterSlot;
        if (pitcherAtBat_) tm_.PitcherBatted(it_) = TrueValue;
        const bool sacrificeBase = gs_.Runner3 == 0 && gs_.Runner1 != 0;
        if (IsPitcher(b, it_)) {
            if (!pitcherAtBat_) return false;
            if (sacrificeBase && gs_.Outs < 2 && Rnd() < 0.8f && (gs_.Inning < reg_ - 1 || d_ < 2)) return Ask(krv::Decision::Bunt);
        } else if (sacrificeBase && gs_.Outs == 0 && std::abs(d_) < 2 && gs_.Inning > reg_ - 3 &&
                   pl_.SeasonHR(b, it_) < 20 && Rnd() < 0.7f) {
            return Ask(krv::Decision::Bunt);
        }
        if (gs_.Runner3 != 0 && gs_.Runner2 == 0 && gs_.Outs == 1 && std::abs(d_) < 2 && pl_.SeasonHR(b, it_) < 20 &&
            Rnd() < 0.25f)
            return Ask(krv::Decision::Bunt);
        return false;
    }

    bool Ask(krv::Decision d) {
        Request(req_, d);
        return true;
    }

    float StealTendency(int runner) const {
        const int speed = pl_.SpeedRating(runner, it_);
        if (pl_.SeasonCS(runner, it_) == 0) return StealTendencyBySpeed(speed);
        int singles = pl_.SeasonH(runner, it_) - pl_.Season2B(runner, it_) - pl_.Season3B(runner, it_) -
                      pl_.SeasonHR(runner, it_);
        if (singles == 0) singles = 1;
        const int chances = pl_.SeasonBB(runner, it_) + singles;
        float p = chances != 0 ? static_cast<float>(pl_.SeasonSB(runner, it_) + pl_.SeasonCS(runner, it_)) /
                                     static_cast<float>(chances)
                               : 0.0f;
        if (speed == 7) p *= 1.05f;
        if (speed == 8) p *= 1.1f;
        if (speed >= 9) p *= 1.15f;
        return p;
    }

    bool Steal() {
        Trail('8');
        if (ro_ == 0 || (gs_.Runner2 != 0 && gs_.Runner3 != 0) || (ro_ == 1 && gs_.Runner3 != 0)) return false;
        const bool onSecond = gs_.Runner2 != 0;
        const int runner = onSecond ? gs_.Runner2 : gs_.Runner1;
        if (onSecond && gs_.Outs != 1) {
            HitAndRun();
            return false;
        }
        if (onSecond && d_ == 0 && gs_.Inning > reg_ - 2) return false;
        const bool nextIsPitcher = IsPitcher(NextBatterOf(gs_.BatterSlot), it_);
        if (d_ > 2 || d_ < -4 || (d_ > 1 && gs_.Inning > reg_ - 2) || (pitcherAtBat_ && gs_.Outs != 1) ||
            (nextIsPitcher && gs_.Inning < reg_ - 1))
            return false;
        float p = StealTendency(runner);
        if (IsPitcher(runner, it_)) p *= 0.33f;
        const char hand = PitcherHand();
        if (onSecond) p *= hand == 'R' ? 0.2f : 0.8f;
        else p *= hand == 'L' ? 0.4f : 1.1f;
        if (gs_.Inning > reg_ - 2 && std::abs(d_) < 2 && p > 0.25f) p *= 1.5f;
        if (Rnd() < p) {
            Request(req_, krv::Decision::Steal);
            if (IsPitcher(runner, it_)) ++s_.tuning.StAttPCount;
            return true;
        }
        HitAndRun();
        return false;
    }

    void HitAndRun() {
        Trail('9');
        if (gs_.Runner1 == 0 || gs_.Runner3 != 0 || gs_.Outs >= 2) return;
        const int runner = gs_.Runner2 != 0 ? gs_.Runner2 : gs_.Runner1;
        if (pl_.SpeedRating(runner, it_) <= 3) return;
        const int b = gs_.BatterSlot;
        const int ab = pl_.SeasonAB(b, it_);
        const float c = ab != 0 ? static_cast<float>(ab - pl_.SeasonHR(b, it_) - pl_.SeasonSO(b, it_)) / static_cast<float>(ab)
                                : 0.0f;
        const float r = Rnd();
        const float bonus = tm_.TeamYear(it_) < "1920" ? 0.15f : 0.0f;
        if ((c > 0.9f && r > 0.65f + bonus) || (c > 0.8f && c <= 0.9f && r > 0.8f + bonus) ||
            (c > 0.7f && c <= 0.8f && r > 0.9f + bonus))
            Request(req_, krv::Decision::HitAndRun);
    }

    void PinchRun() {
        Trail('0');
        if (!(gs_.Inning > reg_ - 3 && std::abs(d_) < 3)) return;
        const int runner = gs_.Runner2 != 0 ? gs_.Runner2 : gs_.Runner1;
        if (runner == 0) return;
        runnerPos_ = runner;
        const int runnerPosCode = pl_.PosCode(runner, it_);
        if (runnerPosCode == 1) return;
        const int speed = pl_.SpeedRating(runner, it_);
        int best = 0;
        const int first = lastPitcher_ + 1;
        const BenchRows rows = Bench(first);
        const bool keepReliever = tm_.NoReliefFromLineup(it_) != 0;
        if (first <= MaxPlayerSlot) {
            BenchReading& bench = Reading(rows, first);
            if (!bench.runnersRead) ReadRunners(bench, rows);
            // The used-name marks of the named places first, in slot order
            // (the first question looks up the game's pitchers).
            for (std::uint64_t m = bench.namedAfterA & ~bench.usedKnown; m != 0; m &= m - 1) {
                const int i = std::countr_zero(m);
                UsedName(bench, i, rows.name[bench.open[static_cast<std::size_t>(i)].slot]);
            }
            // The places listing the runner's position (byListed answers
            // ListsPos for positions 0..31), in slot order.
            const bool masked = runnerPosCode >= 0 && runnerPosCode < 32;
            std::uint64_t m = bench.namedAfterA & ~bench.usedNames;
            if (masked) m &= bench.byListed[static_cast<std::size_t>(runnerPosCode)];
            for (; m != 0; m &= m - 1) {
                const int c = bench.open[static_cast<std::size_t>(std::countr_zero(m))].slot;
                if (keepReliever && OnlyReliever(c)) continue;
                if (rows.speed[c] < speed + 3 || (!masked && !rows.ListsPos(c, runnerPosCode))) continue;
                if (best == 0 || rows.speed[c] > rows.speed[best]) best = c;
            }
#ifdef KRV_CHECKED
            for (int i = 0; i < bench.count; ++i) UsedName(bench, i, rows.name[bench.open[static_cast<std::size_t>(i)].slot]);
#endif
        }
        if (best != 0 && Rnd() < 0.8f) {
            Request(req_, krv::Decision::PinchRun);
            pinchSlot_ = best;
        }
    }

    Session& s_;
    GameTables& g_;
    GameState& gs_;
    PlayerTables& pl_;
    TeamTables& tm_;
    RequestFlags& req_;
    int& pinchSlot_;
    int& runnerPos_;
    const int reg_, it_, id_;
    int ro_ = 0, lead_ = 0, d_ = 0;
    int relievers_ = -1, lastReliever_ = 0; // -1 until Relievers() has counted them
    int lastPitcher_ = 0; // LastPitcherSlot of the batting team, from the start of the at-bat side
    bool pitcherAtBat_ = false;
    bool batterRated_ = false, leagueRated_ = false;
    float batterRating_ = 0, leagueRating_ = 0; // of the batting team
    int usedCount_ = -1;
    std::array<const std::string*, MaxPitchersPerGame> usedNames_; // the first usedCount_ are set
    std::uint64_t usedLengths_ = 0; // LengthBit of each of their lengths
    const std::string* pitcherHand_ = nullptr;
    char pitcherLetter_ = '\0';
    bool pitcherOneLetter_ = false; // his hand column is one letter, not '\0'
    std::size_t trailLength_ = 0;
    std::array<char, 96> trail_; // written before it is read
};

int ErrorNumber(const std::exception& e) {
    return dynamic_cast<const TableIndexError*>(&e) != nullptr ? 9 : 5;
}

void ShowManageError(Session& s, int err) {
    const auto& gs = s.g.gs;
    auto& con = s.con;
    con.Write(10, 10, "ERROR in Manage " + console::NumText(err), 0x4F);
    con.Write(11, 10, s.mgr.DecisionTrail, 0x4F);
    std::string who;
    if (PlayerTable<std::string>::InRange(gs.BatterSlot, gs.it)) who += s.g.pl.PlayerName(gs.BatterSlot, gs.it);
    who += " ";
    if (PlayerTable<std::string>::InRange(gs.ip, gs.id)) who += s.g.pl.PlayerName(gs.ip, gs.id);
    con.Write(12, 10,
              "Av:" + console::NumText(s.mgr.WorkCount) + " i:" + console::NumText(s.mgr.WorkIndex) +
                  " it:" + console::NumText(gs.it) + " id:" + console::NumText(gs.id) + " ip:" + console::NumText(gs.ip) +
                  " " + who,
              0x4F);
    s.in.Wait();
}

} // namespace

void Manage(Session& s, int& pinchSlot, int& newPitcher, int& runnerPos) {
    s.mgr.DecisionTrail.clear();
    pinchSlot = 0;
    newPitcher = 0;
    runnerPos = 0;
    Decision d(s, pinchSlot, runnerPos);
    try {
        d.Run();
        d.FlushTrail();
    } catch (const std::exception& e) {
        d.FlushTrail();
        ShowManageError(s, ErrorNumber(e));
    }
}

} // namespace krv::manager
