#pragma once
// The manager's decisions and the request flag each one sets. The computer
// manager and the person's strategy menus both go through this one table, so
// a decision means the same flag whoever takes it.
#include "shared/game_tables.h"

namespace krv {

enum class Decision {
    PinchHit,
    PinchRun,
    CallBullpen,
    Steal,
    Bunt,
    HitAndRun,
    VisitMound,
    Substitute,
    SwapPositions,
    IntentWalk,
    InfieldIn,
    PitchOut,
    PitchAround,
    ViewHomeLineup,    // the home team's line-up, whoever asks
    ViewVisitorLineup, // the visitors' line-up, whoever asks
};

struct DecisionFlag {
    Decision decision;
    int RequestFlags::*flag;
};

inline constexpr DecisionFlag kDecisionFlags[] = {
    {Decision::PinchHit, &RequestFlags::ReqPinchHit},
    {Decision::PinchRun, &RequestFlags::ReqPinchRun},
    {Decision::CallBullpen, &RequestFlags::ReqCallBullpen},
    {Decision::Steal, &RequestFlags::ReqSteal},
    {Decision::Bunt, &RequestFlags::ReqBunt},
    {Decision::HitAndRun, &RequestFlags::ReqHitAndRun},
    {Decision::VisitMound, &RequestFlags::ReqVisitMound},
    {Decision::Substitute, &RequestFlags::ReqSubstitute},
    {Decision::SwapPositions, &RequestFlags::ReqSwapPositions},
    {Decision::IntentWalk, &RequestFlags::ReqIntentWalk},
    {Decision::InfieldIn, &RequestFlags::ReqInfieldIn},
    {Decision::PitchOut, &RequestFlags::ReqPitchOut},
    {Decision::PitchAround, &RequestFlags::ReqPitchAround},
    {Decision::ViewHomeLineup, &RequestFlags::ReqViewLineup},
    {Decision::ViewVisitorLineup, &RequestFlags::ReqViewOpponent},
};

// The flag of a decision.
inline int& RequestFlag(RequestFlags& req, Decision d) {
    for (const auto& e : kDecisionFlags)
        if (e.decision == d) return req.*(e.flag);
    return req.ReqViewLineup; // every decision is in the table; never reached
}

// Sets the flag of a decision to TRUE.
inline void Request(RequestFlags& req, Decision d) { RequestFlag(req, d) = TrueValue; }

} // namespace krv
