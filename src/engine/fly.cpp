// The catch of a ball in the air: line-drive double plays, the out, and the
// tag-ups from third and second. The depth of the fly is read from the words
// of the ball's first announcer line; in quick play a drawn flag stands in.
#include <algorithm>
#include <exception>

#include "engine/advance.h"
#include "engine/announcer.h"
#include "engine/batted_ball.h"
#include "engine/outcomes_support.h"

namespace krv::engine {
namespace {

using play::IsTrue;
using play::Msg;
using play::Say;

using play::Speed;

// Tries to double a runner off base after a caught liner, the one on second before the one on
// first. Returning false changes nothing but the random sequence, and PlayFly goes on with an
// ordinary catch.
bool LineDriveDoublePlay(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    double r = s.Rnd();
    const int pos = gs.WhoAPos;
    int cover = 0;
    // Points at the runner's own field in the game state, so a single assignment can empty either
    // base.
    int* base = nullptr;
    if (pos == 3 || pos == 4) {
        if (gs.Runner2 != 0) { base = &gs.Runner2; cover = 6; }
        else if (gs.Runner1 != 0) { base = &gs.Runner1; cover = 3; }
    } else if (pos == 5 || pos == 6) {
        // The left side of the infield doubles off a lone runner on first half the time, and
        // always on a hit-and-run.
        if (gs.Runner2 != 0) { base = &gs.Runner2; cover = 4; }
        else if (gs.Runner1 != 0 && (r < 0.5 || IsTrue(g.req.ReqHitAndRun))) { base = &gs.Runner1; cover = 3; }
    }
    if (base == nullptr) return false;
    int runner = *base;
    *base = 0;
    Msg(s, "29", "0", "0", "07", runner, gs.it);
    Msg(s, "40", "0", "0", "00", runner, gs.it);
    // Both outs are added here, but just one to GamePitOuts: AirBall adds the pitcher's out for
    // the catch after FLY returns.
    gs.Outs += 2;
    ++g.gc.GamePitOuts(gs.ip, gs.id);
    ++g.tm.DoublePlays[gs.id];
    if (pos == 3 && cover == 3) gs.ScoreNotation += "UN DP!";
    else gs.ScoreNotation += "-" + play::Digit(cover) + " DP!";
    play::AAt(s, pos);
    play::POAt(s, cover);
    return true;
}

void RunnerScores(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    Msg(s, "17", "0", "0", "03", gs.Runner3, gs.it);
    Msg(s, "17", "0", "0", "04", gs.Runner3, gs.it);
    gs.ScoreAnnounced = TrueValue;
    // On flies to centre or right, a runner on second moves up as well 40% of the time.
    if (gs.Runner2 != 0 && (gs.WhoAPos == 8 || gs.WhoAPos == 9) && s.Rnd() < 0.40) {
        Say(s, gs.it, "Runner on 2nd also advances...");
        Advance(s, 0, 1, 1);
    } else {
        Advance(s, 0, 0, 1);
    }
    ++g.gc.GameSF(gs.Ref, gs.it);
    // A sacrifice fly is no at-bat, so one is taken off the batter again.
    play::AddAB(s, -1);
    gs.ScoreNotation += " SACF";
}

void RunnerOutAtPlate(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    // Kept in a local because Runner3 is emptied before the play is finished.
    int runner = gs.Runner3;
    Msg(s, "17", "0", "0", "03", runner, gs.it);
    gs.RetiredRunnerRef = g.pl.LineupRef(runner, gs.it);
    gs.ScoreNotation2 = play::Digit(gs.WhoAPos) + "-2 DP";
    gs.ScoreNotation3 = "4";
    play::AAt(s, gs.WhoAPos);
    play::POAt(s, 2);
    Msg(s, "14", "0", "0", "04", runner, gs.it);
    gs.Runner3 = 0;
    ++gs.Outs;
    ++g.gc.GamePitOuts(gs.ip, gs.id);
    ++g.tm.DoublePlays[gs.id];
    // Comes after Runner3 is cleared, so a runner from second finds third base free.
    Advance(s, 1, 1, 0);
}

void RunnerHolds(Session& s) { Msg(s, "16", "0", "0", "03", s.g.gs.Runner3, s.g.gs.it); }

// Decides whether the runner on third goes home on the catch. Deep flies score him without a test,
// infield catches hold him, and the rest depends on his speed.
void TagFromThird(Session& s, bool quickDeep) {
    GameState& gs = s.g.gs;
    if (gs.WhoAPos < 7) {
        RunnerHolds(s);
        return;
    }
    bool shallow = false;
    if (play::Shown(s)) {
        std::string line = play::PlayLine(s, 1);
        // The words lack their first letter so that "Deep" and "deep" both match. The line must
        // still be the one AirBall announced for this ball.
        if (play::HasAny(line, {"eep", "ong"})) {
            RunnerScores(s);
            return;
        }
        shallow = play::HasAny(line, {"loop", "litt", "dump", "slap", "shallow", "shot", "short"});
    } else if (quickDeep) {
        RunnerScores(s);
        return;
    }
    // The chance of being thrown out, in percent, is A - B * speed. A runner of speed 5 risks 45%
    // on a shallow fly and 8% on others.
    const int A = shallow ? 60 : 18, B = shallow ? 3 : 2;
    const int speed = Speed(s, gs.Runner3);
    const double outChance = (A - B * speed) / 100.0;
    if (play::PersonBats(s)) {
        play::ShowAndPause(s, false, 1200);
        // The chance shown is that of scoring, capped at 99.9 to fit the format.
        float c = std::min(99.9f, static_cast<float>(100.0 * (1.0 - outChance)));
        if (!play::AskYes(s, 10, 25, " Tag-up at 3rd? [y/N]  (" + FormatDec(c, "##.#") + "%)")) {
            RunnerHolds(s);
            return;
        }
    } else if (gs.Outs + speed + s.RandomInt(10) < 8) {
        // The computer holds the runner when outs, speed and draw total less than 8. The outs
        // already include the catch, so with one out and speed 4 a draw of 3 sends him.
        RunnerHolds(s);
        return;
    }
    if (s.Rnd() < outChance) RunnerOutAtPlate(s);
    else RunnerScores(s);
}

// Runs when third base is empty, so a runner who makes it can take that base without displacing
// anyone.
void TagFromSecond(Session& s, bool quickDeep) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    if (IsTrue(g.req.ReqHitAndRun) || gs.Runner2 == 0) {
        int back = gs.Runner2 != 0 ? gs.Runner2 : gs.Runner1;
        if (IsTrue(g.req.ReqHitAndRun) && back != 0) Msg(s, "31", "0", "0", "08", back, gs.it);
        return;
    }
    if (gs.WhoAPos != 8 && gs.WhoAPos != 9) return;
    int depth;
    if (play::Shown(s)) depth = play::HasAny(play::PlayLine(s, 1), {"deep", "long"}) ? 1 : 2;
    else if (quickDeep) depth = 1;
    else return;
    const int speed = Speed(s, gs.Runner2);
    // Chance of being thrown out at third: a speed of 5 gives 0.15 on a deep fly and 0.25
    // otherwise.
    const double q = 0.1 * depth + 0.15 - (speed - 1) / 40.0;
    if (play::PersonBats(s)) {
        play::ShowAndPause(s, false, 1200);
        float c = std::min(99.9f, static_cast<float>(100.0 * (1.0 - q)));
        if (!play::AskYes(s, 10, 25, " Tag-up at 2nd? [y/N]  (" + FormatDec(c, "##.#") + "%)")) return;
    } else if (!(s.RandomInt(10) + speed >= 10 && gs.Outs != 2)) {
        // The computer keeps him at second with two outs, or when draw and speed total less than
        // 10.
        return;
    }
    int runner = gs.Runner2;
    Msg(s, "17", "0", "0", "02", runner, gs.it);
    if (s.Rnd() < q) {
        Msg(s, "14", "0", "0", "03", runner, gs.it);
        play::AAt(s, gs.WhoAPos);
        play::POAt(s, 5);
        gs.RetiredRunnerRef = g.pl.LineupRef(runner, gs.it);
        gs.ScoreNotation2 = play::Digit(gs.WhoAPos) + "-5 DP";
        gs.ScoreNotation3 = "3";
        Msg(s, "29", "0", "0", "14", FielderSlot(s, gs.WhoAPos), gs.id);
        gs.Runner2 = 0;
        ++gs.Outs;
        ++g.gc.GamePitOuts(gs.ip, gs.id);
        ++g.tm.DoublePlays[gs.id];
        return;
    }
    Say(s, gs.it, "He's in there safely...");
    gs.Runner3 = runner;
    gs.Runner2 = 0;
}

// Order matters here: the double play is tried before the catch is counted, because it adds both
// outs itself, and tag-ups come after the count.
void PlayFly(Session& s, bool lineDrive, bool& longDrive, bool quickDeep, const std::string& variant) {
    GameState& gs = s.g.gs;
    if (lineDrive && gs.Outs < 2 && LineDriveDoublePlay(s)) return;
    int slot = FielderSlot(s, gs.WhoAPos);
    // longDrive is a reference, so the caller's flag is cleared as well.
    if (gs.WhoAPos < 7) longDrive = false;
    if (longDrive) {
        Msg(s, "07", "0", "4", variant, slot, gs.id);
        Msg(s, "07", "0", "5", variant, slot, gs.id);
    } else {
        Msg(s, "06", "0", "3", "00", slot, gs.id);
    }
    ++gs.Outs;
    // A third out ends the inning, so no runner may tag up.
    if (gs.Outs >= 3) return;
    // With runners on second and third, just the lead runner's tag-up is decided here;
    // RunnerScores or RunnerOutAtPlate may move the other.
    if (gs.Runner3 != 0) TagFromThird(s, quickDeep);
    else TagFromSecond(s, quickDeep);
}

} // namespace

void FLY(Session& s, bool lineDrive, bool& longDrive, bool quickDeep, const std::string& variant) {
    try {
        // Exceptions stop here, so AirBall carries on and still adds the pitcher's out.
        PlayFly(s, lineDrive, longDrive, quickDeep, variant);
    } catch (const std::exception& e) {
        play::ReportPlayError(s, "FLY_Error", play::ErrorNumberOf(e));
    }
}

} // namespace krv::engine
