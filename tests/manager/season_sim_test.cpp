// A season of managed games: the line-ups stay sound after every pitch and
// the managers' use of players is realistic.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "toy_game.h"

namespace krv::manager {
namespace {

using testing::ManagerWorld;
using testing::ToyGame;

// The line-up rules that must hold after every pitch.
void CheckLineups(const Session& s, const ToyGame& game, const std::string& when) {
    const auto& pl = s.g.pl;
    const auto& tm = s.g.tm;
    const bool dh = s.g.gs.DHInEffect != 0;
    for (int t = 1; t <= 2; ++t) {
        SCOPED_TRACE(when + " team " + std::to_string(t));
        std::map<int, int> held;
        std::set<std::string> names;
        for (int k = 1; k <= 9; ++k) {
            ++held[pl.PosCode(k, t)];
            names.insert(pl.PlayerName(k, t));
            ASSERT_GT(pl.PlayerName(k, t), "!") << "blank player batting in slot " << k;
            ASSERT_EQ(game.Left(t).count(pl.PlayerName(k, t)), 0u) << pl.PlayerName(k, t) << " came back";
        }
        ASSERT_EQ(names.size(), 9u);
        for (int p = 2; p <= 9; ++p) ASSERT_EQ(held[p], 1) << "position " << p;
        if (dh) {
            ASSERT_EQ(held[10], 1);
            ASSERT_EQ(held[1], 0) << "a pitcher bats with the designated hitter";
        } else {
            ASSERT_EQ(held[1], 1);
        }
        const int cur = tm.CurPitcher(t);
        ASSERT_GE(tm.np(t), 1);
        ASSERT_LE(tm.np(t), MaxPitchersPerGame);
        ASSERT_EQ(tm.iyp(tm.np(t), t), cur) << "the current pitcher is the last one used";
        if (t == s.g.gs.id) {
            // (A pitcher batted for has left; he is replaced when his team
            // takes the field again.)
            ASSERT_EQ(pl.UsedFlag(cur, t), 0);
            ASSERT_EQ(game.Left(t).count(pl.PlayerName(cur, t)), 0u) << "a pitcher who left is pitching";
        }
        if (!dh && t == s.g.gs.id) {
            // The team in the field has its pitcher in the pitcher's place.
            int p = 0;
            for (int k = 1; k <= 9; ++k)
                if (pl.PosCode(k, t) == 1) p = k;
            ASSERT_EQ(pl.PlayerName(p, t), pl.PlayerName(cur, t));
        }
    }
}

TEST(ManagedSeason, LineupsStaySoundAfterEveryPitch) {
    ManagerWorld w;
    Session& s = *w.s;
    s.rng.Seed(20261219);
    bool failed = false;
    ToyGame game(w, [&](const std::string& when) {
        if (failed) return;
        CheckLineups(s, game, "game " + std::to_string(game.fig.games + 1) + " " + when);
        failed = ::testing::Test::HasFatalFailure();
    });
    for (int g = 0; g < 324 && !failed; ++g) game.PlayGame(g % 3 == 0, (g / 3) % 2 == 0 ? "Y" : "N");
    ASSERT_FALSE(failed);
    // The six games of the first two series: visitors' "S5" rotation 1..5, then 1.
    std::vector<int> first6(game.visitorStarters.begin(), game.visitorStarters.begin() + 6);
    EXPECT_EQ(first6, (std::vector<int>{10, 11, 12, 13, 14, 10}));

    const auto& f = game.fig;
    const double starts = f.starts, teamGames = 2.0 * f.games;
    const double ipPerStart = f.starterOuts / 3.0 / starts;
    const double relieversPerGame = f.relievers / teamGames;
    const double phPerGame = f.pinchHitters / teamGames;
    const double stealsPerGame = f.steals / teamGames;
    std::printf("games %d: starter IP/start %.2f, relievers/team-game %.2f, pinch hitters/team-game %.2f, "
                "pinch runners/team-game %.2f, steal attempts/team-game %.2f, double switches %d\n",
                f.games, ipPerStart, relieversPerGame, phPerGame, f.pinchRunners / teamGames, stealsPerGame,
                f.doubleSwitches);
    // A staff of modern use (3 appearances per start): starters go 5 to 7.5
    // innings, 1.5 to 4 relievers follow; a few pinch hitters (more without
    // the designated hitter) and about one steal attempt every game or two.
    EXPECT_GT(ipPerStart, 5.0);
    EXPECT_LT(ipPerStart, 7.5);
    EXPECT_GT(relieversPerGame, 1.5);
    EXPECT_LT(relieversPerGame, 4.0);
    EXPECT_GT(phPerGame, 0.3);
    EXPECT_LT(phPerGame, 2.5);
    EXPECT_GT(stealsPerGame, 0.2);
    EXPECT_LT(stealsPerGame, 1.5);
}

} // namespace
} // namespace krv::manager

#include <filesystem>

#include "engine/team_file.h"

namespace krv::manager {
namespace {

struct EraCase {
    const char* season;
    const char* visitors;
    const char* home;
    const char* dhRule;
    double ipMin, ipMax, relMin, relMax;
};

// Real seasons' teams: the managers follow the era's use of pitchers.
TEST(ManagedSeason, RealTeamsFollowTheirEra) {
    // 1927: half the starts were complete games (starters near seven innings,
    // about one reliever a game); 2023: five or six innings a start and three
    // relievers. The ranges are wide because the outcomes here come from the
    // plain model of the stand-in game loop, not the plate-appearance model.
    std::vector<std::pair<double, double>> usage;
    const EraCase cases[] = {{"1927", "1927ANYA", "1927NPIT", "N", 6.0, 8.5, 0.5, 1.8},
                             {"2023", "2023ABAL", "2023ATEX", "Y", 4.5, 6.5, 2.0, 4.5}};
    for (const auto& c : cases) {
        const std::filesystem::path folder = std::filesystem::path("/work/shared/data") / c.season;
        if (!std::filesystem::exists(folder / (std::string(c.visitors) + ".DAT")) ||
            !std::filesystem::exists(folder / (std::string(c.home) + ".DAT"))) {
            GTEST_SKIP() << "no team files of " << c.season;
        }
        SCOPED_TRACE(c.season);
        ManagerWorld w;
        Session& s = *w.s;
        s.rng.Seed(1927 + 2023);
        ToyGame game(w, [&](const std::string& when) {
            if (!::testing::Test::HasFatalFailure()) CheckLineups(s, game, when);
        });
        game.loadTeams = [&] {
            engine::TeamLoadSettings set;
            set.DataPath = folder.string();
            for (int t = 1; t <= 2; ++t) {
                s.g.tm.TeamFile(t) = t == 1 ? c.visitors : c.home;
                const auto r = engine::LoadTeamFile(s.g, s.league, set, t);
                ASSERT_TRUE(r.ok) << r.error;
                s.g.tm.ComputerManaged(t) = TrueValue;
                if (s.g.tm.BattingOrderMode(t).empty()) s.g.tm.BattingOrderMode(t) = "Y";
            }
        };
        for (int g = 0; g < 162 && !::testing::Test::HasFatalFailure(); ++g) game.PlayGame(g % 3 == 0, c.dhRule);
        const auto& f = game.fig;
        const double ip = f.starterOuts / 3.0 / f.starts, rel = f.relievers / (2.0 * f.games);
        std::printf("%s: starter IP/start %.2f, relievers/team-game %.2f, pinch hitters/team-game %.2f, "
                    "steal attempts/team-game %.2f\n",
                    c.season, ip, rel, f.pinchHitters / (2.0 * f.games), f.steals / (2.0 * f.games));
        EXPECT_GT(ip, c.ipMin);
        EXPECT_LT(ip, c.ipMax);
        EXPECT_GT(rel, c.relMin);
        EXPECT_LT(rel, c.relMax);
        usage.emplace_back(ip, rel);
    }
    ASSERT_EQ(usage.size(), 2u);
    EXPECT_GT(usage[0].first, usage[1].first + 1.0);  // the older staff goes deeper
    EXPECT_LT(usage[0].second, usage[1].second - 1.0); // and calls fewer relievers
}

} // namespace
} // namespace krv::manager
