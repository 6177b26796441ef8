// A ground ball fielded cleanly: the throw to first, the runner on third, the
// double plays, the force plays and the fielder's choices, with the errors of
// the first baseman and of the covering fielder. The words of the ball's own
// announcer lines decide two details (a slow roller, a flip to the pitcher);
// in quick play a draw stands in for them.
#include <algorithm>
#include <cctype>
#include <exception>
#include <string_view>

#include "console/sound_effects.h"
#include "console/windows.h"
#include "engine/advance.h"
#include "engine/announcer.h"
#include "engine/batted_ball.h"
#include "engine/outcomes_support.h"

namespace krv::engine {
namespace {

using play::IsTrue;
using play::Msg;
using play::Say;

// The cast to unsigned char matters: std::toupper is undefined for the negative values a plain
// char above 127 can have.
std::string Upper(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// One object plays one ground ball. Run must be called once: SetUp fills the fields, one branch
// plays the ball, and Final settles the credits. The branches build gs_.ScoreNotation by appending
// to the fielder's number already in it, so 6 becomes "6-4-3 DP" on a double play from shortstop.
class GroundPlay {
public:
    explicit GroundPlay(Session& s) : s_(s), g_(s.g), gs_(s.g.gs) {}

    // Branches append a mark as they are entered, and Ground shows the string if the play throws.
    // Marks repeat, so read them in order: an ordinary double play gives "1446*999*".
    std::string trace = "1";
    int wag = 0;

    void Run() {
        SetUp();
        if (gs_.Runner1 != 0) RunnerOnFirst();
        else if (gs_.Runner3 != 0) RunnerOnThird(1);
        else NoRunnerOnFirstOrThird();
        Final();
    }

private:
    Session& s_;
    GameTables& g_;
    GameState& gs_;
    // firstBaseError_ stays false on paths that skip FirstBaseErrorTest. holding_ is nonzero only
    // when a runner on third stays put with fewer than two outs.
    bool detail_ = false, loaded_ = false, playForPlate_ = false, firstBaseError_ = false;
    int posFactor_ = 0, dash_ = 0, pos_ = 0, holding_ = 0;
    std::string p_, v_;
    // In quick play this is the share of "3-3" outs that Final scores as unassisted.
    // OutAtFirstCredits replaces it with the caller's figure: 0.67, 0.75 or 0.85.
    double flip_ = 0.67;

    int it() const { return gs_.it; }
    int id() const { return gs_.id; }
    bool InfieldIn() const { return IsTrue(g_.req.ReqInfieldIn); }
    bool HitAndRun() const { return IsTrue(g_.req.ReqHitAndRun); }
    int Speed(int slot) const { return g_.pl.SpeedRating(slot, gs_.it); }

    void SetUp() {
        pos_ = gs_.WhoAPos;
        // A pitcher fielding the ball is the current pitcher gs_.ip; the other positions are
        // looked up through FielderSlot.
        wag = pos_ == 1 ? gs_.ip : FielderSlot(s_, pos_);
        detail_ = s_.Rnd() < 0.11;
        loaded_ = gs_.Runner1 != 0 && gs_.Runner2 != 0 && gs_.Runner3 != 0;
        // Here the pitcher and both corner basemen count 0 and the other positions 10. That helps
        // a runner on third in dash_ and in the draws for the plate. ForceDecision splits the
        // positions differently.
        posFactor_ = (pos_ == 1 || pos_ == 3 || pos_ == 5) ? 0 : 10;
        int diff = g_.tm.Runs[id()] - g_.tm.Runs[it()];
        // diff is the fielding side's lead, and only -3 to 1 qualifies. With nine regulation
        // innings, a lead of one run needs inning 8 or later, a tie inning 7, and a deficit of
        // three inning 4.
        playForPlate_ = diff > -4 && diff < 2 && gs_.Inning > s_.prefs.RegulationInnings + diff - 3 && gs_.Runner3 != 0;
        dash_ = 0;
        if (gs_.Runner3 != 0)
            dash_ = Speed(gs_.Runner3) + posFactor_ + (InfieldIn() ? -10 : 0) + 5 * gs_.Outs + s_.RandomInt(5);
        p_ = play::Digit(pos_);
        v_ = play::Two(s_.RandomInt(4));
    }

    void Fielder(const char* c, const char* sc, std::string_view d) { Msg(s_, c, p_, sc, d, wag, id()); }
    void BatterLine(const char* c, const char* sc, std::string_view d) {
        Msg(s_, c, p_, sc, d, gs_.BatterSlot, it());
    }
    // The sound of the ball on the ground: the fielder's stop for the
    // variant "04" of the detailed lines, the roll of the ball otherwise.
    void GroundSound(std::string_view variant = {}) {
        play::Sfx(s_, variant == "04" ? console::SfxGroundA : console::SfxGroundB);
    }
    void None(const char* c, const char* p, const char* sc, const char* d) { Msg(s_, c, p, sc, d, 0, id()); }

    // Call this after Advance, because it overwrites Runner1. On a force at second, that
    // overwriting is what removes the forced runner from first. The positive pitcher number
    // differs from the negative one stored when the batter reaches on an error.
    void BatterToFirst() {
        gs_.Runner1 = gs_.BatterSlot;
        gs_.RunnerPitcher[gs_.BatterSlot] = gs_.ip;
    }
    // Credits an assist to the fielder and a putout to first base. If the first baseman fielded
    // the ball himself, he gets both and the notation becomes "3-3", which Final then corrects.
    void OutAtFirstCredits(double flip) {
        flip_ = flip;
        gs_.ScoreNotation += "-3";
        play::CreditA(s_, wag, pos_);
        play::POAt(s_, 3);
    }

    // The throw to first may be dropped (a tenth of the first baseman's error rate).
    void FirstBaseErrorTest() {
        trace += "DFB";
        firstBaseError_ = false;
        // A ball the first baseman fielded himself needs no throw to him, so he cannot drop one.
        // The test relies on the notation still starting with the fielder's number.
        if (!gs_.ScoreNotation.empty() && gs_.ScoreNotation[0] == '3') return;
        int first = FielderSlot(s_, 3);
        float r = FieldingPct(s_, first);
        // With a fielding percentage of 0.99 the limit is 0.99 + 0.9 * 0.01 = 0.999, so about one
        // throw in a thousand is dropped.
        if (s_.Rnd() <= r + 0.9 * (1.0 - r)) return;
        firstBaseError_ = true;
        // The flag is up only while Advance moves the runners, so that this movement is treated as
        // coming from an error. It must be down again before the play goes on.
        gs_.ErrorOnPlay = TrueValue;
        play::ChargeError(s_, first, 3, false);
        Advance(s_, 1, 1, 1);
        gs_.ErrorOnPlay = FalseValue;
        gs_.Runner1 = gs_.BatterSlot;
        gs_.RunnerPitcher[gs_.BatterSlot] = -gs_.ip;
        gs_.ScoreNotation += "/E-3";
        // The outs of the pitcher follow one rule throughout the class: a play with one out leaves
        // the count alone, a play with none takes one off, and a double play adds one.
        --g_.gc.GamePitOuts(gs_.ip, id());
    }
    void DroppedThrowLines() {
        int first = FielderSlot(s_, 3);
        Msg(s_, "30", "0", "0", "05", first, id());
        Msg(s_, "30", "0", "0", "09", first, id());
    }

    void NoRunnerOnFirstOrThird() {
        trace += "2";
        // The test comes before the announcer lines because its result decides whether they end
        // with the out or with the dropped throw. On an error it has already moved the runners,
        // placed the batter and written the notation, so callers must not do so again.
        FirstBaseErrorTest();
        if (detail_) {
            GroundSound(v_);
            Fielder("03", "1", v_);
            Fielder("03", "2", v_);
            Fielder("03", "3", v_);
            if (firstBaseError_) DroppedThrowLines(); else Fielder("03", "4", v_);
        } else {
            GroundSound();
            Fielder("02", "1", "00");
            Fielder("02", "2", "00");
            if (firstBaseError_) DroppedThrowLines(); else BatterLine("02", "3", "00");
        }
        if (firstBaseError_) return;
        ++gs_.Outs;
        // A runner on second moves up only on a ball to the first or second baseman; otherwise he
        // stays.
        if (pos_ == 3 || pos_ == 4) Advance(s_, 0, 1, 0);
        OutAtFirstCredits(0.67);
    }

    // Step 1 announces the fielding of the ball. RunnerOnFirst passes 2 when it has already done
    // so, which avoids a second set of lines.
    void RunnerOnThird(int step) {
        trace += "3";
        if (step == 1) {
            GroundSound();
            Fielder("02", "1", "00");
        }
        // With two outs the defence takes the batter at first, whatever dash_ says.
        if (gs_.Outs == 2) {
            FirstBaseErrorTest();
            OutAtFirstRunnerHolds();
        } else if (dash_ < 18) {
            // The slot is saved before the error test, since a dropped throw advances the runners
            // and Runner3 may then no longer name the man who held.
            holding_ = gs_.Runner3;
            FirstBaseErrorTest();
            OutAtFirstRunnerHolds();
        } else if (InfieldIn()) {
            RunnerOutAtPlate();
        } else if (playForPlate_) {
            // For the pitcher and the corner basemen the sum is just the draw of five, which
            // cannot pass 12, so the runner is out. For the other positions a draw above 2 makes
            // him safe.
            if (s_.RandomInt(5) + posFactor_ > 12) RunnerSafeAtPlate(); else RunnerOutAtPlate();
        } else {
            FirstBaseErrorTest();
            RunnerScoresBatterOut();
        }
    }

    void OutAtFirstRunnerHolds() {
        trace += "9";
        if (gs_.Outs != 2 && holding_ != 0) Msg(s_, "16", "0", "0", "03", holding_, it());
        Fielder("02", "2", "00");
        if (firstBaseError_) { DroppedThrowLines(); return; }
        BatterLine("02", "3", "00");
        ++gs_.Outs;
        // With third base held, the runner on first can move only if second is empty.
        if (gs_.Runner1 != 0 && gs_.Runner2 == 0) Advance(s_, 1, 0, 0);
        OutAtFirstCredits(0.85);
    }

    void RunnerScoresBatterOut() {
        trace += "3";
        None("29", "0", "0", "06");
        if (firstBaseError_) { DroppedThrowLines(); return; }
        BatterLine("02", "3", "00");
        ++gs_.Outs;
        Advance(s_, 1, 1, 1);
        OutAtFirstCredits(0.75);
    }

    void RunnerOutAtPlate() {
        trace += "1";
        Msg(s_, "29", "0", "0", "04", gs_.Runner3, it());
        None("29", "0", "0", "05");
        Msg(s_, "29", "0", "0", "14", gs_.Runner3, it());
        // The runner put out is cleared before Advance moves the others, so he cannot be carried
        // along. ForceOutAtPlate does the same.
        gs_.Runner3 = 0;
        ++gs_.Outs;
        Advance(s_, 1, 1, 0);
        BatterToFirst();
        gs_.ScoreNotation += "-2 FC";
        play::CreditA(s_, wag, pos_);
        play::POAt(s_, 2);
    }

    void RunnerSafeAtPlate() {
        trace += "2";
        Msg(s_, "29", "0", "0", "04", gs_.Runner3, it());
        None("29", "0", "0", "05");
        Msg(s_, "29", "0", "0", "15", 0, it());
        BatterLine("29", "0", "03");
        Advance(s_, 1, 1, 1);
        BatterToFirst();
        --g_.gc.GamePitOuts(gs_.ip, id());
        // Assigned, not appended: no out was made, so the fielder's number is dropped from the
        // notation as well.
        gs_.ScoreNotation = "Safe on FC";
    }

    // --- With a runner on first.
    void RunnerOnFirst() {
        trace += "4";
        // With runners on first and third and nobody out, a defence set for the plate goes
        // straight there, and no double play is drawn.
        if (gs_.Runner3 != 0 && gs_.Runner2 == 0 && gs_.Outs == 0 && (InfieldIn() || playForPlate_)) {
            RunnerOnThird(1);
            return;
        }
        // d is the chance that there is no double play. A batter rated 5 gives 10 / 17, about
        // 0.59; a rating of 1 or less gets the floor of 0.375, and 12 or more rules it out. The
        // adjustments below run in order, so a later one overrides an earlier one.
        double d = std::max(0.375, (5.0 + g_.pl.SpeedRating(gs_.BatterSlot, it())) / 17.0);
        if (InfieldIn()) d = 0.96;
        // Halves what is left of the double play chance for the first baseman: 0.59 becomes about
        // 0.79.
        if (pos_ == 3) d = d + (1.0 - d) / 2.0;
        if (pos_ == 2) d = 0.99;
        if (HitAndRun()) d = 1.0; // a hit-and-run is never doubled up
        if (s_.Rnd() > d && gs_.Outs < 2) {
            v_ = play::Two(s_.RandomInt(3));
            if (detail_) {
                // Nine times in ten, variant "02" is swapped for a second baseman and "01" for a
                // shortstop. The new variant also counts in DoublePlay, where it decides whether
                // the fielder may make the first out alone.
                if (s_.Rnd() < 0.9) {
                    if (pos_ == 4 && v_ == "02") v_ = s_.Rnd() < 0.5 ? "01" : "03";
                    else if (pos_ == 6 && v_ == "01") v_ = s_.Rnd() < 0.5 ? "02" : "03";
                }
                GroundSound();
                Fielder("03", "1", v_);
                Fielder("03", "2", v_);
            } else {
                GroundSound();
                Fielder("02", "1", "00");
            }
            DoublePlay();
            return;
        }
        trace += "5";
        if (detail_) {
            double r = s_.Rnd();
            v_ = r < 0.25 ? "01" : (r < 0.5 ? "02" : "04");
            GroundSound(v_);
            Fielder("03", "1", v_);
            Fielder("03", "2", v_);
        } else {
            GroundSound();
            Fielder("02", "1", "00");
        }
        bool beatsRelay = false;
        // Fewer than two outs and a reason to go home: this block settles the play at the plate.
        // What it leaves open falls through to ForceDecision.
        if (gs_.Outs < 2 && (InfieldIn() || playForPlate_)) {
            if (loaded_ && gs_.Outs == 0) {
                if (InfieldIn() || s_.RandomInt(5) + posFactor_ <= 12) ForceOutAtPlate();
                else RunnerSafeAtPlate();
                return;
            }
            if (loaded_ && gs_.Outs == 1) {
                if (InfieldIn()) { ForceOutAtPlate(); return; }
                double r = s_.Rnd();
                if (posFactor_ == 0) {
                    if (r < 0.95) { ForceOutAtPlate(); return; }
                } else {
                    // For a middle position, 78 in 100 are forced at the plate, 4 are safe there,
                    // and the other 18 reach ForceDecision with beatsRelay set. For the pitcher
                    // and corner basemen the split is 95 to 5.
                    if (r < 0.78) { ForceOutAtPlate(); return; }
                    if (r < 0.82) { RunnerSafeAtPlate(); return; }
                }
                beatsRelay = true;
            } else if (gs_.Runner3 != 0) {
                RunnerOnThird(2);
                return;
            }
        }
        ForceDecision(beatsRelay);
    }

    // If the shown text calls the ball slow, the two detailed lines written by RunnerOnFirst are
    // taken back and replaced. This must run before ForcePlay, which reads the new v_. In quick
    // play nothing changes.
    void SlowRollerCheck() {
        trace += "ChA";
        if (!play::Shown(s_) || !detail_) return;
        if (!play::HasAny(Upper(play::PlayLine(s_, 1)), {"SLOW", "CHOP", "DRIBBLE", "SQUIB", "KNUB", "TAP"})) return;
        TakeBackPlayText(s_, 2);
        v_ = s_.Rnd() < 0.5 ? "01" : "02";
        Fielder("03", "1", v_);
        Fielder("03", "2", v_);
    }

    // Chooses between an out at first and a force at second or third. A hit-and-run or a drawn-in
    // infield rules out the force unless beatsRelay is set. With bases loaded and fewer than two
    // outs the force is certain, except for the catcher.
    void ForceDecision(bool beatsRelay) {
        trace += "6";
        bool force = false, third = false;
        double r = s_.Rnd();
        if (!HitAndRun() && !InfieldIn()) {
            // Pitcher, catcher and first baseman; the third baseman falls in the other group here.
            // With two outs these three throw to first.
            bool corner = pos_ <= 3;
            if (corner && gs_.Outs < 2 && (r < 0.4 || loaded_)) {
                SlowRollerCheck();
                force = pos_ != 2;
            } else if (!corner && gs_.Outs < 2 && (r < 0.7 || loaded_)) {
                SlowRollerCheck();
                force = true;
                if (pos_ == 5 && gs_.Runner2 != 0 && s_.Rnd() < 0.2) { force = false; third = true; }
            } else if (!corner && gs_.Outs == 2 && r < 0.3) {
                SlowRollerCheck();
                force = true;
                if (pos_ == 5 && gs_.Runner2 != 0 && s_.Rnd() < 0.5) { force = false; third = true; }
            }
        }
        if (!force && !third && !beatsRelay) OutAtFirstNoPlay();
        else ForcePlay(third, beatsRelay);
    }

    void ForcePlay(bool third, bool beatsRelay) {
        trace += "78";
        bool unassisted = third;
        if (!third) {
            if (pos_ == 4) unassisted = detail_ ? (v_ == "01" && s_.Rnd() < 0.25) : s_.Rnd() < 0.15;
            else if (pos_ == 6) unassisted = detail_ ? (v_ == "02" && s_.Rnd() < 0.25) : s_.Rnd() < 0.15;
        }
        // A null text stands for the table line, used when the fielder throws to second instead of
        // stepping on a bag.
        auto say = [&](const char* t3, const char* un, const char* other) {
            const char* text = third ? t3 : (unassisted ? un : other);
            if (text) Say(s_, id(), text); else None("08", "0", "1", "00");
        };
        if (beatsRelay) say("He steps on third...", "He steps on 2nd for the force...", nullptr);
        else if (detail_) say("He races to 3rd - steps on the bag...", "He steps on 2nd for the force...", "He fires to second...");
        else if (gs_.Outs == 2) say("He steps on third for the force...", "He steps on 2nd for the force...", "He flips to 2nd...");
        else say("He steps on third for the force...", "He steps on 2nd for one...", nullptr);

        // The second baseman covers for the left side of the infield, the shortstop for everyone
        // else. An unassisted force keeps the fielder himself.
        int c = unassisted ? pos_ : ((pos_ == 5 || pos_ == 6) ? 4 : 6);
        int cslot = FielderSlot(s_, c);
        float rc = FieldingPct(s_, cslot);
        // With rc at 0.95 the limit is 0.99, so one throw in a hundred is dropped. The wild relay
        // below uses 0.6 and gives two in a hundred.
        if (!unassisted && s_.Rnd() > rc + 0.8 * (1.0 - rc)) {
            play::ChargeError(s_, cslot, c, false);
            Msg(s_, "30", "0", "0", "05", cslot, id());
            Say(s_, it(), "Everybody's safe!");
            Msg(s_, "30", "0", "0", "09", cslot, id());
            gs_.ErrorOnPlay = TrueValue;
            Advance(s_, 1, 1, 1);
            gs_.ErrorOnPlay = FalseValue;
            BatterToFirst();
            // After Advance the runner who should have been forced stands on second. His pitcher
            // number turns negative because of the error; the test for a positive value keeps one
            // that is already negative from flipping back.
            if (gs_.Runner2 != 0 && gs_.RunnerPitcher[gs_.Runner2] > 0)
                gs_.RunnerPitcher[gs_.Runner2] = -gs_.RunnerPitcher[gs_.Runner2];
            gs_.ScoreNotation += "/E-" + play::Digit(c);
            --g_.gc.GamePitOuts(gs_.ip, id());
            return;
        }
        ++gs_.Outs;
        bool wildRelay = false;
        if (beatsRelay) {
            None("08", "0", "2", "00");
            Say(s_, it(), "SAFE!! He beat it!");
        } else if (detail_) {
            Say(s_, id(), "OUT on a close play!");
        } else if (gs_.Outs == 3) {
            Say(s_, it(), "Side out!");
        } else if (s_.Rnd() < 0.5) {
            Say(s_, it(), "Force out there -- no play at 1st.");
        } else {
            None("08", "0", "2", "00");
            wildRelay = s_.Rnd() > rc + 0.6 * (1.0 - rc);
            if (!wildRelay) {
                Say(s_, it(), "Not in time! He beat it.");
            } else {
                Say(s_, id(), "Wild throw! Into the dugout!");
                if (RunnersOn(s_) > 1) Say(s_, it(), "Everybody gets an extra base!");
            }
        }
        // The flags stand for the runners on first, second and third. The forced runner gets 0:
        // the man from second if the bag was third, otherwise the man from first.
        if (third) Advance(s_, 1, 0, 1); else Advance(s_, 0, 1, 1);
        BatterToFirst();
        if (unassisted) {
            gs_.ScoreNotation += "UN F";
        } else {
            gs_.ScoreNotation += "-" + play::Digit(c) + " F";
            play::CreditA(s_, wag, pos_);
        }
        play::CreditPO(s_, cslot, c);
        if (wildRelay) {
            play::ChargeError(s_, cslot, c, true);
            gs_.ErrorOnPlay = TrueValue;
            // This second Advance follows BatterToFirst, so the batter takes the extra base too.
            // The force out still counts.
            Advance(s_, 1, 1, 1);
            gs_.ErrorOnPlay = FalseValue;
            gs_.ScoreNotation += "/E-" + play::Digit(c);
        }
    }

    void OutAtFirstNoPlay() {
        ++gs_.Outs;
        if (gs_.Outs < 3) Say(s_, id(), "No play at second...");
        if (detail_) {
            Fielder("03", "3", v_);
            BatterLine("03", "4", v_);
        } else {
            Fielder("02", "2", "00");
            BatterLine("02", "3", "00");
        }
        Advance(s_, 1, 1, 1);
        gs_.Runner1 = 0;
        OutAtFirstCredits(0.67);
    }

    void ForceOutAtPlate() {
        trace += "0";
        None("29", "0", "0", "01");
        None("29", "0", "0", "02");
        BatterLine("29", "0", "03");
        gs_.Runner3 = 0;
        ++gs_.Outs;
        Advance(s_, 1, 1, 0);
        BatterToFirst();
        gs_.ScoreNotation += "-2 FO";
        play::CreditA(s_, wag, pos_);
        play::POAt(s_, 2);
    }

    void DoublePlay() {
        trace += "4";
        // Saved first, because Outs rises by two before the choice below asks how many there were.
        const int outsBefore = gs_.Outs;
        // The flag stays up for the whole double play, including its Advance calls, and is lowered
        // on the last line. An early return added in between would leave it set.
        gs_.LineDriveFlag = TrueValue;
        gs_.Outs += 2;
        ++g_.gc.GamePitOuts(gs_.ip, id());
        ++g_.tm.DoublePlays[id()];
        gs_.Ref = g_.pl.LineupRef(gs_.BatterSlot, it());
        ++g_.gc.GameGIDP(gs_.Ref, it());
        bool unassisted = false;
        if (pos_ == 4 && v_ == "01" && s_.Rnd() < 0.15) unassisted = true;
        else if (pos_ == 6 && v_ != "01" && s_.Rnd() < 0.20) unassisted = true;
        bool third = gs_.Runner2 != 0 && pos_ == 5 && v_ == "01" && s_.Rnd() < 0.30;
        if (!loaded_) {
            if (third) ThirdToFirst(); else OrdinaryDoublePlay(unassisted);
        } else if ((outsBefore == 0 && playForPlate_) || pos_ == 1) {
            HomeToFirst();
        } else {
            OrdinaryDoublePlay(unassisted);
        }
        gs_.LineDriveFlag = FalseValue;
    }

    // Both the runner from first and the batter are out, so first base ends empty. On 6-4-3 the
    // shortstop and the pivot get assists, and the pivot and first baseman the putouts;
    // unassisted, the fielder is his own pivot and earns no extra assist.
    void OrdinaryDoublePlay(bool unassisted) {
        trace += "6";
        None("08", "0", unassisted ? "4" : "1", "00");
        None("08", "0", "2", "00");
        None("08", "0", "3", "00");
        Advance(s_, 0, 1, 1);
        gs_.Runner1 = 0;
        int pivot;
        if (unassisted && (pos_ == 4 || pos_ == 6)) {
            gs_.ScoreNotation += "UN-3 DP";
            pivot = pos_;
        } else if (pos_ == 5 || pos_ == 6) {
            gs_.ScoreNotation += "-4-3 DP";
            pivot = 4;
            unassisted = false;
        } else {
            gs_.ScoreNotation += "-6-3 DP";
            pivot = 6;
            unassisted = false;
        }
        if (!unassisted) play::CreditA(s_, wag, pos_);
        play::POAt(s_, pivot);
        play::AAt(s_, pivot);
        play::POAt(s_, 3);
    }

    void ThirdToFirst() {
        trace += "5";
        Say(s_, id(), "He steps on the bag for one...");
        None("08", "0", "2", "00");
        None("08", "0", "3", "00");
        Advance(s_, 1, 0, 1);
        gs_.ScoreNotation += "UN-3 DP";
        play::POAt(s_, 5);
        play::AAt(s_, 5);
        play::POAt(s_, 3);
    }

    // Reached only with the bases loaded: the catcher takes the force and relays to first. It adds
    // no mark to trace, which therefore ends with the "4" of DoublePlay before Final.
    void HomeToFirst() {
        Say(s_, id(), "They throw to the plate for one...");
        None("08", "0", "2", "00");
        Say(s_, id(), "OUT! Double Play!");
        Advance(s_, 1, 1, 0);
        gs_.Runner1 = 0;
        gs_.ScoreNotation += "-2-3 DP!";
        play::CreditA(s_, wag, pos_);
        play::POAt(s_, 2);
        play::AAt(s_, 2);
        play::POAt(s_, 3);
    }

    // A ball the first baseman fielded and took to the bag himself, or
    // flipped to the pitcher covering.
    void Final() {
        trace += "*999*";
        // Only an exact "3-3" is rewritten. Double plays such as "3-6-3 DP" and notations with an
        // error keep their text.
        if (std::string_view(gs_.ScoreNotation) != "3-3") return;
        gs_.ScoreNotation = "3UN";
        if (play::Shown(s_)) {
            for (int n = 2; n <= 4; ++n)
                if (Upper(play::PlayLine(s_, n)).find("HE FLIPS") != std::string::npos) gs_.ScoreNotation = "3-1";
        } else if (s_.Rnd() > flip_) {
            gs_.ScoreNotation = "3-1";
        }
        if (gs_.ScoreNotation == "3-1") {
            // The first baseman was given both an assist and a putout. On a flip he keeps the
            // assist and the putout goes to the pitcher; in the other case he keeps the putout and
            // loses the assist.
            play::POAt(s_, 3, -1);
            play::CreditPO(s_, gs_.ip, 1);
        } else {
            play::AAt(s_, 3, -1);
        }
    }
};

} // namespace

void Ground(Session& s) {
    // Built outside the try block so that the handler can still read wag and trace.
    GroundPlay play(s);
    try {
        play.Run();
    } catch (const std::exception& e) {
        int key = 0;
        console::PopUp(s, 10, 10,
                       "ERROR: Ground " + std::to_string(play::ErrorNumberOf(e)) + "  wag: " + std::to_string(play.wag) +
                           "  WhoAPos: " + std::to_string(s.g.gs.WhoAPos) + "  " + play.trace,
                       s.ui.ColorMsgBox, 0, key);
    }
}

} // namespace krv::engine
