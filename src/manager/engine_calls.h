#pragma once
// The engine's look-ups and score-card calls that the managers use.
#include <string>

#include "engine/arithmetic.h"
#include "engine/scorecard.h"
#include "shared/session.h"

namespace krv::manager {

using engine::AddSlotCode;
using engine::CalcOPS;
using engine::CanPlayPos;
using engine::FindPlayer;
using engine::PitcherStamina;
using engine::RunnersOn;

// A substitution note on the score card (team 0, player 0, code "X").
inline void ScoreCardNote(Session& s, const std::string& text) { engine::AddScoreCardEntry(s, 0, 0, "X", text); }

} // namespace krv::manager
