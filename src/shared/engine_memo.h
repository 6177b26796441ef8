#pragma once
// Results of the game arithmetic remembered together with every input they
// were worked out from. A remembered result is used again only when all of
// its inputs are exactly the same as now (floats compared by their bits), so
// nothing has to tell a memo that a substitution, a new game, a reloaded team
// or a changed setting moved its inputs: any change is a miss, and the result
// is worked out again from the new inputs (the stamina of a pitcher, the
// season rates of a batter-pitcher pair, a fielder's fielding percentage).
// The fielding percentage and the pitch limit of a slot are also kept by the
// team's LineupRevision (see FieldingBasis, StaminaBasis), which spares the
// look-up.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "shared/table.h"

namespace krv {

inline std::uint32_t FloatBits(float f) { return std::bit_cast<std::uint32_t>(f); }
inline float BitsFloat(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// Whether two inputs are the same byte for byte. The inputs are plain whole
// numbers and float bits, so equal bytes are equal inputs; they are compared
// four bytes at a time with no early way out, which the compiler turns into a
// few wide compares instead of a call to memcmp (asked every plate appearance).
template <class T>
bool SameBytes(const T& a, const T& b) {
    static_assert(std::has_unique_object_representations_v<T>);
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    std::uint32_t diff = 0;
    for (std::size_t i = 0; i < sizeof(T); i += sizeof(std::uint32_t)) {
        std::uint32_t x, y;
        std::memcpy(&x, pa + i, sizeof x);
        std::memcpy(&y, pb + i, sizeof y);
        diff |= x ^ y;
    }
    return diff == 0;
}

// A hash of four whole numbers for a MemoTable: each spread by its own odd
// multiplier, the high half folded into the low bits the table's sets use.
inline std::uint32_t MixHash(int a, int b, int c, int d) {
    const std::uint32_t h = static_cast<std::uint32_t>(a) * 0x9E3779B1u ^ static_cast<std::uint32_t>(b) * 0x85EBCA77u ^
                            static_cast<std::uint32_t>(c) * 0xC2B2AE3Du ^ static_cast<std::uint32_t>(d) * 0x27D4EB2Fu;
    return h ^ (h >> 16);
}

template <class Inputs, class Result>
struct Memo {
    Inputs in{};
    Result out{};
    bool filled = false;

    // compute(inputs) must read nothing but its inputs.
    template <class Compute>
    Result Get(const Inputs& now, Compute compute) {
        if (!filled || !SameBytes(in, now)) {
            out = compute(now);
            in = now;
            filled = true;
        }
        return out;
    }
};

// Results found by a hash of their inputs: Sets sets of Ways remembered
// results, a new one taking the place of the oldest of its set. The hash only
// picks the set and saves most comparisons; a result is used again only when
// its inputs are the same, byte for byte.
template <class Inputs, class Result, int Sets, int Ways>
struct MemoTable {
    static_assert((Sets & (Sets - 1)) == 0, "Sets is a power of two");
    static_assert(Ways <= 8);
    // The hashes of a set side by side, so that a look-up reads one small
    // line before it reads the one entry it compares.
    struct Set {
        std::array<std::uint32_t, Ways> hash{};
        std::uint8_t filled = 0; // a bit per way
        std::uint8_t oldest = 0;
    };
    std::array<Set, Sets> sets{};
    std::array<Memo<Inputs, Result>, static_cast<std::size_t>(Sets) * Ways> entries{};

    // Starts loading the set of a hash and the entries of its ways, for a
    // Get a little later: work done in between then overlaps the wait for
    // them. Changes nothing.
    void Prefetch(std::uint32_t hash) const {
        const std::size_t index = hash & (Sets - 1);
        __builtin_prefetch(&sets[index]);
        const auto* ways = reinterpret_cast<const char*>(&entries[index * Ways]);
        for (std::size_t b = 0; b < sizeof(Memo<Inputs, Result>) * Ways; b += 64) __builtin_prefetch(ways + b);
    }

    // hash must be worked out from the inputs alone.
    template <class Compute>
    Result Get(std::uint32_t hash, const Inputs& now, Compute compute) {
        static_assert(std::has_unique_object_representations_v<Inputs>);
        const std::size_t index = hash & (Sets - 1);
        Set& set = sets[index];
        Memo<Inputs, Result>* ways = &entries[index * Ways];
        for (int w = 0; w < Ways; ++w)
            if ((set.filled >> w & 1) != 0 && set.hash[static_cast<std::size_t>(w)] == hash &&
                SameBytes(ways[w].in, now))
                return ways[w].out;
        const int w = set.oldest;
        set.oldest = static_cast<std::uint8_t>((w + 1) % Ways);
        set.hash[static_cast<std::size_t>(w)] = hash;
        set.filled = static_cast<std::uint8_t>(set.filled | 1 << w);
        return ways[w].Get(now, compute);
    }
};

// What a pitcher's pitch limit is worked out from.
struct StaminaInputs {
    int starts = 0, games = 0, innings = 0, strikeOuts = 0, walks = 0, hits = 0;
    int firstOfGame = 0; // his team has used one pitcher so far
    int deadballAdj = 0; // DEADBALL-ADJ= "Y"
    std::uint32_t pitchFactor = 0;
};

// A fielder's fielding percentage is kept while his team's LineupRevision
// (moved on by the table resets, the team-file load and every change the
// managers make to who plays where) and the values below are as they were.
// It is read from his slot's season figures and listed positions, which only
// those change, and from the constant league tables.
struct FieldingBasis {
    std::uint64_t revision = 0;
    int pos = 0;       // PosCode: where he plays now
    int dh = 0;        // DHInEffect
    int errColumn = 0; // ErrColumn of his team
    std::uint32_t kRate = 0; // LeagueKRate of his team, by its bits
    bool operator==(const FieldingBasis&) const = default;
};

// The figures of his slot it is worked out from: when the revision has moved
// on (a substitution anywhere in his team, a new game), the percentage is
// found by these and the rest of the basis (FieldingInputs).
struct FieldingFigures {
    int errors = 0, games = 0, atBats = 0; // SeasonE, SeasonG, SeasonAB
    int ref = 0;                           // LineupRef
    int primary = 0;                       // PrimaryPos of his roster slot, when no listed position decides
    int listedGames[4] = {}, listedCodes[4] = {}; // PosGames, PosCodeList 1..4
};

// Everything a fielding percentage is worked out from (the basis but for the
// revision, and the figures): the same fielder at the same position has the
// same inputs in every game of his team.
struct FieldingInputs {
    int pos = 0, dh = 0, errColumn = 0;
    std::uint32_t kRate = 0;
    FieldingFigures figures;
};

// A value kept with the basis it holds for.
template <class Basis, class Value>
struct Kept {
    Basis basis;
    Value value{};
    bool filled = false;

    // Field by field: a basis is built in registers just before, and a
    // compare of its bytes would read them back from memory in wider pieces
    // than they were written, which stalls.
    bool Holds(const Basis& now) const { return filled && basis == now; }
    void Keep(const Basis& now, Value v) {
        basis = now;
        value = v;
        filled = true;
    }
};

using FieldingKept = Kept<FieldingBasis, float>;

// A pitcher's pitch limit is kept while his team's LineupRevision and the
// values below are as they were: his season figures (StaminaInputs) change
// only with the slot's player, which moves the revision on.
struct StaminaBasis {
    std::uint64_t revision = 0;
    int firstOfGame = 0, deadballAdj = 0;
    std::uint32_t pitchFactor = 0;
    bool operator==(const StaminaBasis&) const = default;
};

// Era normalisation of either side, by its ratio (worked out only when on).
struct EraScaling {
    int normBat = 0, normPit = 0;
    std::uint32_t ratioBat = 0, ratioPit = 0;
    bool operator==(const EraScaling&) const = default;
};

// What the season rates of a batter against a pitcher are worked out from:
// both season lines, the batter's home-run factor, and the league and team
// figures the rates and their odds ratios read. The situational parts of a
// plate appearance (platoon, fatigue, infield, pitch-around) stay outside.
struct PairInputs {
    int bat[7] = {}; // SeasonAB, SeasonH, Season2B, Season3B, SeasonHR, SeasonBB, SeasonSO
    int pit[7] = {}; // the same of the pitcher (SeasonAB holds his innings)
    std::uint32_t grade = 0, speed = 0, hrFactor = 0; // GradeFactor, TeamAvgSpeed, performance focus
    int dh = 0, hrKnown = 0;                          // DHInEffect, PitcherHRKnown
    int liBat = 0, liPit = 0;                         // LeagueIndex of both teams
    EraScaling era;
    std::uint32_t share2B = 0, share3B = 0, shareHR = 0; // HitShare of the fielding team
    std::uint32_t rateBB = 0, rate1B = 0, rate2B = 0, rate3B = 0, rateHR = 0; // its League rates
};

// What PairInputs give: the hit-by-pitch chance, the walk odds ratio and the
// four hit odds ratios (a pitch-around scales the batter's hit rates and works
// those four out again).
struct PairBands {
    float hbp = 0, walk = 0;
    std::array<float, 4> hit{}; // single, double, triple, home run
};

// The pair rates of a batting slot are kept while both teams' LineupRevision
// (the season lines and grades of the slots, and the team and league figures
// a team-file load sets) and the values below are as they were; otherwise
// they are found by all their inputs (PairInputs).
struct PairBasis {
    std::uint64_t revBat = 0, revPit = 0; // LineupRevision of the batting and the fielding team
    int pitcher = 0;                      // his slot
    int dh = 0;                           // DHInEffect
    std::uint32_t hrFactor = 0;           // performance focus
    EraScaling era;
    // The parts known at the start of a plate appearance, before its
    // situational factors: both revisions and the pitcher.
    bool SameSides(std::uint64_t bat, std::uint64_t pit, int pitcherSlot) const {
        return revBat == bat && revPit == pit && pitcher == pitcherSlot;
    }
};

// The memos of the engine, by (slot, team) as the game tables.
struct EngineMemo {
    Arr2<Memo<StaminaInputs, int>, 0, 51, 0, 2> stamina;
    Arr2<Kept<StaminaBasis, int>, 0, 51, 0, 2> staminaKept;
    Arr2<FieldingKept, 0, 51, 0, 2> fielding;
    MemoTable<FieldingInputs, float, 512, 4> fieldingByInputs;
    // Found by their inputs, not by slot: the slots are rearranged between
    // games, while a batter meets the same few pitchers game after game.
    MemoTable<PairInputs, PairBands, 256, 4> pairs;
    Arr2<Kept<PairBasis, PairBands>, 0, 51, 0, 2> pairKept; // by batting slot
};

} // namespace krv
