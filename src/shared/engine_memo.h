#pragma once
// Results of the game arithmetic remembered together with every input they
// were worked out from. A remembered result is used again only when all of
// its inputs are exactly the same as now (floats compared by their bits), so
// nothing has to tell a memo that a substitution, a new game, a reloaded team
// or a changed setting moved its inputs: any change is a miss, and the result
// is worked out again from the new inputs. The fielding percentages are the
// exception: kept by the team's LineupRevision (see FieldingBasis).
#include <bit>
#include <cstring>
#include <type_traits>
#include <cstdint>

#include "shared/table.h"

namespace krv {

inline std::uint32_t FloatBits(float f) { return std::bit_cast<std::uint32_t>(f); }
inline float BitsFloat(std::uint32_t bits) { return std::bit_cast<float>(bits); }

template <class Inputs, class Result>
struct Memo {
    Inputs in{};
    Result out{};
    bool filled = false;

    // compute(inputs) must read nothing but its inputs.
    template <class Compute>
    Result Get(const Inputs& now, Compute compute) {
        // The inputs are plain whole numbers and float bits: equal bytes are
        // equal inputs.
        static_assert(std::has_unique_object_representations_v<Inputs>);
        if (!filled || std::memcmp(&in, &now, sizeof(Inputs)) != 0) {
            out = compute(now);
            in = now;
            filled = true;
        }
        return out;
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
};

// The figures of his slot it is worked out from: when the revision has moved
// on (a substitution anywhere in his team, a new game) and these and the rest
// of the basis are the same, so is the percentage.
struct FieldingFigures {
    int errors = 0, games = 0, atBats = 0; // SeasonE, SeasonG, SeasonAB
    int ref = 0;                           // LineupRef
    int primary = 0;                       // PrimaryPos of his roster slot, when no listed position decides
    int listedGames[4] = {}, listedCodes[4] = {}; // PosGames, PosCodeList 1..4
};

struct FieldingKept {
    FieldingBasis basis;
    FieldingFigures figures;
    float value = 0;
    bool filled = false;

    static_assert(std::has_unique_object_representations_v<FieldingBasis>);
    static_assert(std::has_unique_object_representations_v<FieldingFigures>);
    bool Holds(const FieldingBasis& now) const {
        return filled && std::memcmp(&basis, &now, sizeof now) == 0;
    }
    // The same basis but for the revision, and the same figures.
    bool HoldsBut(const FieldingBasis& now, const FieldingFigures& figuresNow) const {
        return filled && basis.pos == now.pos && basis.dh == now.dh && basis.errColumn == now.errColumn &&
               basis.kRate == now.kRate && std::memcmp(&figures, &figuresNow, sizeof figuresNow) == 0;
    }
};

// The memos of the engine, by (slot, team) as the game tables.
struct EngineMemo {
    Arr2<Memo<StaminaInputs, int>, 0, 51, 0, 2> stamina;
    Arr2<FieldingKept, 0, 51, 0, 2> fielding;
};

} // namespace krv
