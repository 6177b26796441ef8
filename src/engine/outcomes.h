#pragma once
// The outcome routines of a plate appearance: walks, hit batters, singles,
// extra-base hits, strike-outs, bunts and the throws on hits.
#include "shared/session.h"

namespace krv::engine {

// Walk (intentional when ReqIntentWalk): forces the runners along and puts
// the batter on first; the at-bat the at-bat loop counted is taken back.
void BaseOnBalls(Session& s);
// Hit batter: as a walk, noted in the fielding team's HBPList.
void HitByPitch(Session& s);
// A single (HitType 1), or the batter safe on an error on a ball in play
// (ErrorOnPlay, possibly ErrAdvanceOne / ErrAdvanceTwo): where the ball goes,
// the runners' extra bases, the throws, and the statistics.
void ThrowsOnHit(Session& s);
// Credits a hit to the batter, the pitcher and the team.
void CreditHit(Session& s);
// Takes back the at-bat already counted: the same batter stays up.
void UncountBatter(Session& s);

void Double(Session& s);
void Triple(Session& s);
void HomeRun(Session& s);
// Describes a ball hit to the wall and calls the runs of every runner.
void ClearBases(Session& s, int fielderSlot);

// Strike-out, with a dropped third strike when the bases are empty.
void StrikeOut(Session& s);

// The throws on a single (HitType 1) or a double (HitType 2): a runner put
// out is removed and named in RetiredRunnerRef; the caller adds the out.
void THROWOUT(Session& s, int firstTry, int secondTry, int homeOutPct, int thirdOutPct, bool throwToThird,
              bool concedeRun);

// A bunt the batting team asked for: for a hit, sacrifice or squeeze.
void BUNT(Session& s);

} // namespace krv::engine
