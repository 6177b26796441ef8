#include "engine/plate_appearance.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "play_fixture.h"

namespace krv::engine {
namespace {

using testing::PlayWorld;

struct LeagueRates {
    float bb = 0.085f, s1 = 0.155f, s2 = 0.045f, s3 = 0.006f, hr = 0.027f;
};

// Batter and pitcher whose season lines give exactly (to rounding) the
// league's rates per plate appearance / batter faced, with every situational
// modifier of the batter multiplier cancelled (the park factor takes up the
// remainder so the multiplier is 1).
void AtLeagueRates(PlayWorld& w, const LeagueRates& L) {
    GameTables& g = w.g();
    for (int t = 1; t <= 2; ++t) {
        g.tm.LeagueBBRate[t] = L.bb;
        g.tm.League1BRate[t] = L.s1;
        g.tm.League2BRate[t] = L.s2;
        g.tm.League3BRate[t] = L.s3;
        g.tm.LeagueHRRate[t] = L.hr;
        float sum = L.s1 + L.s2 + L.s3 + L.hr;
        g.tm.HitShare1B[t] = L.s1 / sum;
        g.tm.HitShare2B[t] = L.s2 / sum;
        g.tm.HitShare3B[t] = L.s3 / sum;
        g.tm.HitShareHR[t] = L.hr / sum;
        g.tm.PitcherHRKnown[t] = TrueValue;
        g.tm.TeamAvgSpeed[t] = 1.0f; // extra plate appearances 0.0035 per at-bat
    }
    // Pitcher: no strike-outs, so batters faced = H + 2.97 IP + BB.
    const double bf = 297000.0 + 0;
    double h = (L.s1 + L.s2 + L.s3 + L.hr) * bf, bb = L.bb * bf;
    int ip = static_cast<int>(std::lround((bf - h - bb) / 2.97));
    PlayerTables& pl = g.pl;
    pl.SeasonAB(10, 2) = ip;
    pl.SeasonH(10, 2) = static_cast<int>(std::lround(h));
    pl.Season2B(10, 2) = static_cast<int>(std::lround(L.s2 * bf));
    pl.Season3B(10, 2) = static_cast<int>(std::lround(L.s3 * bf));
    pl.SeasonHR(10, 2) = static_cast<int>(std::lround(L.hr * bf));
    pl.SeasonBB(10, 2) = static_cast<int>(std::lround(bb));
    pl.SeasonSO(10, 2) = 0;
    // Batter: PA = BB + AB (1 + 0.0035 + HBP), walks scaled by 0.943.
    double hbp = 0.05 * pl.SeasonBB(10, 2) / (pl.SeasonH(10, 2) + 2.97 * ip + pl.SeasonBB(10, 2));
    const double pa = 300000.0;
    double bbb = L.bb * pa / 0.943;
    double ab = (pa - bbb) / (1.0035 + hbp);
    pl.SeasonBB(1, 1) = static_cast<int>(std::lround(bbb));
    pl.SeasonAB(1, 1) = static_cast<int>(std::lround(ab));
    pl.SeasonH(1, 1) = static_cast<int>(std::lround((L.s1 + L.s2 + L.s3 + L.hr) * pa));
    pl.Season2B(1, 1) = static_cast<int>(std::lround(L.s2 * pa));
    pl.Season3B(1, 1) = static_cast<int>(std::lround(L.s3 * pa));
    pl.SeasonHR(1, 1) = static_cast<int>(std::lround(L.hr * pa));
    pl.PlayerHand(1, 1) = "S"; // no platoon change
    pl.PlayerGrade(1, 1) = "";
    w.s->prefs.HomeFieldFactor = 0;
    w.s->prefs.ParkEffects = "Y";
    // 1 - 0.004 (infield back) - 0.05 (fresh starter) + 0.023 (no DH) = 0.969.
    g.tm.ParkFactor1[1] = 0.031f;
}

TEST(PlateAppearanceTest, LeagueAverageMatchUpGivesTheLeagueRates) {
    PlayWorld w;
    LeagueRates L;
    AtLeagueRates(w, L);
    OutcomeBands b = PlateAppearanceBands(*w.s);
    float hbp = b.BrkPt[1] - b.BrkPt[0];
    EXPECT_NEAR(b.BrkPt[0], L.bb, 2e-4);
    EXPECT_NEAR(b.BrkPt[2] - b.BrkPt[1], L.s1, 2e-4);
    EXPECT_NEAR(b.BrkPt[3] - b.BrkPt[2], L.s2, 2e-4);
    EXPECT_NEAR(b.BrkPt[4] - b.BrkPt[3], L.s3, 2e-4);
    EXPECT_NEAR(b.BrkPt[5] - b.BrkPt[4], L.hr, 2e-4);

    // A seeded run reproduces them. Tolerance: four standard errors of a
    // proportion, 4 * sqrt(p (1 - p) / n), plus the 2e-4 of the line above.
    const int n = 100000;
    w.s->rng.Seed(20261219);
    int walks = 0, hbps = 0, hits[5] = {};
    for (int i = 0; i < n; ++i) {
        GameState& gs = w.gs();
        gs.Runner1 = gs.Runner2 = gs.Runner3 = 0;
        gs.Outs = 0;
        gs.ScoreNotation.clear();
        gs.HomeRunFlag = 0;
        w.g().gc.GamePitOuts(10, 2) = 0;
        PlateAppearance(*w.s);
        if (gs.HitType >= 1 && gs.HitType <= 4) ++hits[gs.HitType];
        else if (gs.ScoreNotation == "BB") ++walks;
        else if (gs.ScoreNotation == "HBP") ++hbps;
    }
    auto check = [&](int count, float p, const char* what) {
        double tol = 4.0 * std::sqrt(p * (1.0 - p) / n) + 2e-4;
        EXPECT_NEAR(static_cast<double>(count) / n, p, tol) << what;
    };
    check(walks, L.bb, "walks");
    check(hbps, hbp, "hit batters");
    check(hits[1], L.s1, "singles");
    check(hits[2], L.s2, "doubles");
    check(hits[3], L.s3, "triples");
    check(hits[4], L.hr, "home runs");
}

TEST(PlateAppearanceTest, ZeroRatesAndEmptyLinesNeverGiveNaN) {
    PlayWorld w;
    GameTables& g = w.g();
    // League rates of 0 and of 1, a pitcher with nothing allowed, a batter
    // without at-bats: every chance is a number, and a middling draw is an out.
    for (float rate : {0.0f, 1.0f}) {
        for (int t = 1; t <= 2; ++t) {
            g.tm.LeagueBBRate[t] = g.tm.League1BRate[t] = g.tm.League2BRate[t] = rate;
            g.tm.League3BRate[t] = g.tm.LeagueHRRate[t] = rate;
            g.tm.LeagueIndex[t] = 0;
        }
        g.tm.LeagueIndex[1] = 100;
        g.pl.SeasonAB(1, 1) = g.pl.SeasonH(1, 1) = g.pl.Season2B(1, 1) = g.pl.Season3B(1, 1) = 0;
        g.pl.SeasonHR(1, 1) = g.pl.SeasonBB(1, 1) = g.pl.SeasonSO(1, 1) = 0;
        g.pl.SeasonH(10, 2) = g.pl.SeasonBB(10, 2) = g.pl.SeasonSO(10, 2) = g.pl.SeasonHR(10, 2) = 0;
        w.s->prefs.EraNorm = "B";
        OutcomeBands b = PlateAppearanceBands(*w.s);
        for (float x : b.BrkPt) EXPECT_TRUE(std::isfinite(x)) << "league rate " << rate;
    }
    g.tm.LeagueBBRate[2] = 0.0f;
    w.Draws({0.999, 0.5});
    PlateAppearance(*w.s);
    EXPECT_NE(w.gs().ScoreNotation, "BB");
}

TEST(PlateAppearanceTest, ModifiersOfTheBatterMultiplier) {
    // Each case changes one setting from a plain match-up and compares the
    // single band (which carries the multiplier through 1 - D x share).
    struct Case {
        const char* what;
        void (*set)(PlayWorld&);
        float delta; // change of the multiplier
    };
    const Case cases[] = {
        {"R vs R", [](PlayWorld& w) { w.g().pl.PlayerHand(1, 1) = "R"; w.g().pl.PlayerHand(10, 2) = "r"; }, -0.025f},
        {"R vs L", [](PlayWorld& w) { w.g().pl.PlayerHand(1, 1) = "R"; w.g().pl.PlayerHand(10, 2) = "L"; }, 0.068f},
        {"L vs R", [](PlayWorld& w) { w.g().pl.PlayerHand(1, 1) = "L"; }, 0.04f},
        {"L vs L", [](PlayWorld& w) { w.g().pl.PlayerHand(1, 1) = "L"; w.g().pl.PlayerHand(10, 2) = "L"; }, -0.108f},
        {"marked L vs R", [](PlayWorld& w) { w.g().pl.PlayerHand(1, 1) = "L"; w.g().pl.PlayerCol5(1, 1) = "*"; }, 0.0f},
        {"infield in", [](PlayWorld& w) { w.g().req.ReqInfieldIn = TrueValue; }, 0.204f},
        {"reliever", [](PlayWorld& w) { w.g().tm.np[2] = 2; }, 0.03f},
        {"home field 7", [](PlayWorld& w) { w.s->prefs.HomeFieldFactor = 7; }, -0.9444f * 0.03f},
        {"rest", [](PlayWorld& w) { w.g().pl.RestDays(10, 2) = -3; }, 1.0f},
    };
    for (const Case& c : cases) {
        PlayWorld base, w;
        for (PlayWorld* x : {&base, &w}) {
            AtLeagueRates(*x, LeagueRates{});
            x->g().pl.PlayerHand(1, 1) = "S";
            x->g().pl.PlayerHand(10, 2) = "R";
            x->g().gc.GamePitOuts(10, 2) = 6; // the starter's term: 0.005 x 6 - 0.05
        }
        c.set(w);
        OutcomeBands b0 = PlateAppearanceBands(*base.s);
        OutcomeBands b1 = PlateAppearanceBands(*w.s);
        // The single band is (1 - D x share) x S1 with D = 1 - multiplier, so
        // a change of the multiplier moves it by change x share x S1.
        float share = w.g().tm.HitShare1B[2];
        float s1 = LeagueRates{}.s1;
        float change = ((b1.BrkPt[2] - b1.BrkPt[1]) - (b0.BrkPt[2] - b0.BrkPt[1])) / (s1 * share);
        // The base multiplier before the designated-hitter step is 1.007 (starter
        // with 6 outs, park 0.031); it is kept at most 2 there.
        float expected = std::min(c.delta, 2.0f - 1.007f);
        EXPECT_NEAR(change, expected, 2e-3) << c.what;
    }
}

TEST(PlateAppearanceTest, CrossEraNormalisationOfTheBatter) {
    // "/ERA:H" converts the visiting batter to the home team's environment.
    // At league rates the walk band is then f x the league's walk rate, with
    // f = r (AB + BB) / (r (BB + H) + AB - H) and r the ratio of the two
    // leagues' weighted bases per out (2 here).
    PlayWorld w;
    LeagueRates L;
    AtLeagueRates(w, L);
    TeamTables& tm = w.g().tm;
    for (int t = 1; t <= 2; ++t) {
        tm.NormPA[t] = 1000;
        tm.NormH[t] = 900 * t;
        tm.Norm2B[t] = 150 * t;
        tm.Norm3B[t] = 30 * t;
        tm.NormHR[t] = 60 * t;
        tm.NormBB[t] = 300 * t;
    }
    w.s->prefs.EraNorm = "H";
    const PlayerTables& pl = w.g().pl;
    double ab = pl.SeasonAB(1, 1), bb = pl.SeasonBB(1, 1), h = pl.SeasonH(1, 1);
    double f = 2 * (ab + bb) / (2 * (bb + h) + ab - h);
    OutcomeBands b = PlateAppearanceBands(*w.s);
    EXPECT_NEAR(b.BrkPt[0], f * L.bb, 5e-4);
    // Without the setting nothing is converted.
    w.s->prefs.EraNorm = "";
    EXPECT_NEAR(PlateAppearanceBands(*w.s).BrkPt[0], L.bb, 2e-4);
}

TEST(PlateAppearanceTest, PerformanceFocusHoldsBackWhoIsAheadOfHisSeason) {
    // Batter focus (draw below 0.75): a batter hitting 0.8 of his season
    // average so far is helped by 0.2; pitcher focus: a pitcher allowing
    // 1.25 times his season's hits is held back by 0.25.
    struct Case { double draw; float delta; };
    for (const Case& c : {Case{0.5, 0.2f}, Case{0.9, -0.25f}}) {
        PlayWorld base, w;
        AtLeagueRates(base, LeagueRates{});
        AtLeagueRates(w, LeagueRates{});
        w.s->prefs.PerfFocus = "Y";
        w.s->prefs.StatsStem = "SEASON";
        PlayerTables& pl = w.g().pl;
        w.gs().ToDateAB = pl.SeasonAB(1, 1);
        w.gs().ToDateH = static_cast<int>(std::lround(0.8 * pl.SeasonH(1, 1)));
        float innings = static_cast<float>(pl.SeasonAB(10, 2));
        w.s->stats.sim.SimPitIP(10, 2) = 0.6f * innings;
        w.s->stats.sim.SimPitH(10, 2) = static_cast<int>(std::lround(1.25 * 0.6 * pl.SeasonH(10, 2)));
        w.Draws({c.draw});
        OutcomeBands b0 = PlateAppearanceBands(*base.s);
        OutcomeBands b1 = PlateAppearanceBands(*w.s);
        float change = ((b1.BrkPt[2] - b1.BrkPt[1]) - (b0.BrkPt[2] - b0.BrkPt[1])) /
                       (LeagueRates{}.s1 * w.g().tm.HitShare1B[2]);
        EXPECT_NEAR(change, c.delta, 2e-3) << c.draw;
        EXPECT_EQ(w.DrawsLeft(), 0u);
    }
    // Without a statistics file nothing is drawn or changed.
    PlayWorld x;
    x.s->prefs.PerfFocus = "Y";
    x.Draws({0.5});
    PlateAppearanceBands(*x.s);
    EXPECT_EQ(x.DrawsLeft(), 1u);
}

TEST(PlateAppearanceTest, HitByPitchGradesAndAfterHomeRun) {
    struct Case { const char* grade; float factor; };
    const Case cases[] = {{"A", 5}, {"b", 4}, {"E", 1}, {"F", 0.5f}, {"I", 0.2f}, {"J", 0.2f}, {"", 1}, {"7", 1}};
    PlayWorld plain;
    plain.g().pl.PlayerGrade(1, 1) = "";
    OutcomeBands b0 = PlateAppearanceBands(*plain.s);
    float hbp0 = b0.BrkPt[1] - b0.BrkPt[0];
    ASSERT_GT(hbp0, 0.0f);
    for (const Case& c : cases) {
        PlayWorld w;
        w.g().pl.PlayerGrade(1, 1) = c.grade;
        OutcomeBands b = PlateAppearanceBands(*w.s);
        EXPECT_NEAR((b.BrkPt[1] - b.BrkPt[0]) / hbp0, c.factor, 1e-3) << "grade '" << c.grade << "'";
    }
    PlayWorld w;
    w.s->card.Count = 1;
    w.s->card.Entry[1].text = "HR";
    w.g().pl.PlayerGrade(1, 1) = "I";
    OutcomeBands b = PlateAppearanceBands(*w.s);
    EXPECT_TRUE(b.walkAdjusted);
    EXPECT_NEAR(b.BrkPt[1] - b.BrkPt[0], 0.04f, 1e-6);
}

TEST(PlateAppearanceTest, DispatchAndPitchCount) {
    // Draws: u, then PitchIndex (RandomInt(10)).
    struct Case { double u; int hitType; const char* notation; };
    PlayWorld probe;
    AtLeagueRates(probe, LeagueRates{});
    OutcomeBands b = PlateAppearanceBands(*probe.s);
    const Case cases[] = {
        {b.BrkPt[0] * 0.5, 0, "BB"},
        {(b.BrkPt[0] + b.BrkPt[1]) / 2, 0, "HBP"},
        {(b.BrkPt[4] + b.BrkPt[5]) / 2, 4, "HR"},
    };
    for (const Case& c : cases) {
        PlayWorld w;
        AtLeagueRates(w, LeagueRates{});
        w.Draws({c.u, PlayWorld::Int(3, 10), 0.99, 0.5, 0.5});
        PlateAppearance(*w.s);
        EXPECT_EQ(w.gs().HitType, c.hitType) << c.notation;
        EXPECT_EQ(w.gs().ScoreNotation, c.notation);
        const ConstTables& k = w.g().k;
        int expected = c.hitType == 0 && std::string(c.notation) == "BB" ? k.PitchesBB[3] : k.PitchesHit[3];
        EXPECT_EQ(w.g().tm.PitchCount[2], expected) << c.notation;
    }
    EXPECT_EQ(probe.s->tuning.TotMatchUps, 1);
}

// One world keeps the rates of the pairs it has met while its tables change
// step by step; each step is compared, to the bit, with a new world given the
// same changes, which has kept nothing. A change of a slot's figures or of a
// team's league figures comes, in a game, with a substitution or a team-file
// load, which moves the LineupRevision on (the rates are then found by their
// inputs); the others are read afresh each plate appearance.
TEST(PlateAppearanceTest, KeptPairRatesFollowEveryInputTheyAreWorkedOutFrom) {
    struct Step {
        const char* what;
        void (*change)(PlayWorld&);
        bool moves;    // the bands differ from the step before
        bool revision; // the change comes with a new LineupRevision of both teams
    };
    const Step steps[] = {
        {"the batter's doubles", [](PlayWorld& w) { w.g().pl.Season2B(1, 1) += 5; }, true, true},
        {"the batter's walks", [](PlayWorld& w) { w.g().pl.SeasonBB(1, 1) += 10; }, true, true},
        {"the batter's strike-outs", [](PlayWorld& w) { w.g().pl.SeasonSO(1, 1) += 20; }, false, true},
        {"the pitcher's innings", [](PlayWorld& w) { w.g().pl.SeasonAB(10, 2) += 10; }, true, true},
        {"the pitcher's strike-outs", [](PlayWorld& w) { w.g().pl.SeasonSO(10, 2) += 10; }, true, true},
        {"the batter's grade", [](PlayWorld& w) { w.g().pl.PlayerGrade(1, 1) = "A"; }, true, true},
        {"his team's speed", [](PlayWorld& w) { w.g().tm.TeamAvgSpeed[1] = 5.0f; }, true, true},
        {"the DH rule", [](PlayWorld& w) { w.gs().DHInEffect = TrueValue; }, true, false},
        {"home runs by hit share", [](PlayWorld& w) {
             w.g().tm.PitcherHRKnown[2] = FalseValue;
             w.g().tm.HitShareHR[2] = 0.2f;
         }, true, true},
        {"the league index", [](PlayWorld& w) { w.g().tm.LeagueIndex[2] = 110; }, true, true},
        {"the league's walks", [](PlayWorld& w) { w.g().tm.LeagueBBRate[2] = 0.09f; }, true, true},
        {"the league's home runs", [](PlayWorld& w) { w.g().tm.LeagueHRRate[2] = 0.03f; }, true, true},
        {"era normalisation", [](PlayWorld& w) {
             w.s->prefs.EraNorm = "B";
             for (int t = 1; t <= 2; ++t) {
                 w.g().tm.NormPA[t] = 1000;
                 w.g().tm.NormH[t] = 900 * t;
                 w.g().tm.NormBB[t] = 300 * t;
             }
         }, true, false},
        {"another batter", [](PlayWorld& w) { w.gs().BatterSlot = 2; }, true, false},
        {"the first batter again", [](PlayWorld& w) { w.gs().BatterSlot = 1; }, true, false},
        {"era normalisation off", [](PlayWorld& w) { w.s->prefs.EraNorm = "N"; }, true, false},
        {"era normalisation on again", [](PlayWorld& w) { w.s->prefs.EraNorm = "B"; }, true, false},
        {"another pitcher with the same line", [](PlayWorld& w) {
             PlayerTables& pl = w.g().pl;
             for (auto* col : {&pl.SeasonAB, &pl.SeasonH, &pl.Season2B, &pl.Season3B, &pl.SeasonHR, &pl.SeasonBB,
                               &pl.SeasonSO, &pl.SeasonG})
                 (*col)(11, 2) = (*col)(10, 2);
             pl.PosGames(11, 2, 1) = pl.PosGames(10, 2, 1);
             pl.PlayerHand(11, 2) = pl.PlayerHand(10, 2);
             w.gs().ip = 11;
         }, false, false},
        {"the DH rule off", [](PlayWorld& w) { w.gs().DHInEffect = FalseValue; }, true, false},
        {"a pitch-around", [](PlayWorld& w) { w.g().req.ReqPitchAround = TrueValue; }, true, false},
    };
    auto bits = [](const OutcomeBands& b) {
        std::array<std::uint32_t, 7> out{};
        for (int k = 0; k < 6; ++k) out[static_cast<std::size_t>(k)] = FloatBits(b.BrkPt[k]);
        out[6] = b.walkAdjusted ? 1u : 0u;
        return out;
    };
    PlayWorld kept;
    AtLeagueRates(kept, LeagueRates{});
    auto last = bits(PlateAppearanceBands(*kept.s));
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        steps[n].change(kept);
        if (steps[n].revision)
            for (auto& r : kept.g().LineupRevision) ++r;
        const auto now = bits(PlateAppearanceBands(*kept.s));
        PlayWorld fresh;
        AtLeagueRates(fresh, LeagueRates{});
        for (std::size_t k = 0; k <= n; ++k) steps[k].change(fresh);
        EXPECT_EQ(now, bits(PlateAppearanceBands(*fresh.s))) << steps[n].what;
        EXPECT_EQ(now != last, steps[n].moves) << steps[n].what;
        last = now;
    }
}

#ifdef KRV_CHECKED
// A kept result that is not what its inputs give stops a checked build.
// Both the rates kept for the batting slot and those found by their inputs.
TEST(PlateAppearanceDeathTest, AKeptPairRateThatDiffersStopsACheckedBuild) {
    PlayWorld w;
    PlateAppearanceBands(*w.s);
    w.g().memo.pairKept(1, 1).value.walk += 0.01f;
    EXPECT_DEATH(PlateAppearanceBands(*w.s), "kept rates of batter slot 1 of team 1 against pitcher slot 10 differ");
    w.g().memo.pairKept(1, 1).value.walk -= 0.01f;
    PlateAppearanceBands(*w.s);
    for (auto& e : w.g().memo.pairs.entries) e.out.walk += 0.01f;
    ++w.g().LineupRevision[2];
    EXPECT_DEATH(PlateAppearanceBands(*w.s), "kept rates of batter slot 1 of team 1 against pitcher slot 10 differ");
}

// The season line of a slot changed without a new LineupRevision (the kept
// rates no longer hold) stops a checked build.
TEST(PlateAppearanceDeathTest, ASlotChangedWithoutANewRevisionStopsACheckedBuild) {
    PlayWorld w;
    AtLeagueRates(w, LeagueRates{});
    PlateAppearanceBands(*w.s);
    w.g().pl.SeasonHR(1, 1) += 10;
    EXPECT_DEATH(PlateAppearanceBands(*w.s), "kept rates of batter slot 1 of team 1 against pitcher slot 10 differ");
}
#endif

} // namespace
} // namespace krv::engine
