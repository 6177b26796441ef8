// End to end: a person manages the home team of a seeded command-line game
// with keys on standard input, making every kind of move, and the box score
// and the score card of the game show each of them; the same keys and seed
// give the same game again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The keys as a terminal sends them.
const std::string Down = "\x1b[B", Enter = "\r", Tab = "\t", Esc = "\x1b";

std::string Repeat(const std::string& k, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += k;
    return out;
}

// What the person does; the seed fixes what the game does between.
std::string ManagerKeys() {
    std::string k;
    k += Down + Enter;                            // the second starter of the list
    k += "S3" + Tab + "7" + Esc;                  // third and seventh batters change places
    k += Esc + Esc;                               // close the line-up; no position changes
    k += "H" + Repeat(Down, 5) + Enter;           // walk the first batter intentionally
    k += "H" + Enter + " " + Down + Enter;        // visit the mound: the pitch count, then a reliever
    k += "H" + Down + Enter + "S4 26" + Esc + "Y" + Esc; // a substitution with a double switch
    k += "H" + Repeat(Down, 2) + Enter + "16" + Esc + Esc; // first and sixth batters change positions
    k += Repeat(Enter, 16);                       // pitches, to the home team's second turn at bat
    k += "H" + Enter + Enter;                     // a pinch hitter
    k += Enter + Enter;                           // he is out; the next batter reaches first
    k += "H" + Down + Enter + Repeat(Down, 4) + Enter; // a pinch runner for him
    k += "H" + Repeat(Down, 4) + Enter;           // he steals second
    k += "H" + Repeat(Down, 5) + Enter;           // a sacrifice bunt
    k += Repeat(Enter, 400);                      // the rest of the game and the post-game menu
    return k;
}

struct GameRun {
    int status = -1;
    std::string box, card, err;
};

// The bundled folder with the two teams and the preferences of the test's
// own fixtures, so that a regenerated league does not change this game.
GameRun Play(const fs::path& data, const fs::path& dir) {
    fs::remove_all(dir);
    fs::copy(data, dir, fs::copy_options::recursive);
    const fs::path fixtures = fs::path(KRV_SOURCE_DIR) / "tests" / "fixtures" / "managed_game";
    for (const char* name : {"2041ABOR.DAT", "2041ACOM.DAT", "BASEBALL.CFG"})
        fs::copy_file(fixtures / name, dir / name, fs::copy_options::overwrite_existing);
    std::ofstream(dir / "keys.bin", std::ios::binary) << ManagerKeys();
    GameRun r;
    r.status = krv::testing::RunWithInput(
        dir.string(),
        {KRV_BINARY, "/V:2041ABOR", "/H:2041ACOM", "/VAM:Y", "/VP:1", "/DH:N", "/DEL:0", "/BX:BOX.TXT", "/SC:CARD.TXT"},
        {"KRV_SEED=4242", "KRV_HEADLESS=1"}, (dir / "keys.bin").string(), (dir / "stderr.txt").string());
    r.box = ReadAll(dir / "BOX.TXT");
    r.card = ReadAll(dir / "CARD.TXT");
    r.err = ReadAll(dir / "stderr.txt");
    return r;
}

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

TEST(ManagedGameEndToEnd, EveryMoveOfThePersonShowsInTheBoxScoreAndScoreCard) {
    const fs::path data = fs::path(KRV_SOURCE_DIR) / "data";
    if (!fs::exists(data / "2041ABOR.DAT") || !fs::exists(data / "2041ACOM.DAT")) GTEST_SKIP() << "no bundled teams";
    const fs::path dir = fs::temp_directory_path() / ("krv_managed_" + std::to_string(getpid()));
    const GameRun a = Play(data, dir);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_FALSE(a.box.empty());
    // The home team's batting rows (right half): the third batter is the one
    // moved up from seventh; the pinch hitter follows the fifth and the pinch
    // runner the sixth; the reliever bats fourth after the double switch, the
    // substitute ninth.
    EXPECT_TRUE(Has(a.box, "2 Grimsby ")) << a.box;
    EXPECT_TRUE(Has(a.box, "  Eskley ")) << a.box;
    EXPECT_TRUE(Has(a.box, "  Stavsby ")) << a.box;
    EXPECT_TRUE(Has(a.box, "  Pelford     4")) << a.box; // four at-bats in the fourth place
    EXPECT_TRUE(Has(a.box, "  Korton ")) << a.box;
    // The chosen starter (second of the list) and the reliever from the bullpen window.
    EXPECT_TRUE(Has(a.box, "Pelow              0")) << a.box;
    EXPECT_TRUE(Has(a.box, "Pelford W")) << a.box;
    EXPECT_TRUE(Has(a.box, "Stolen Bases:")) << a.box;
    // The score card has every move in order.
    EXPECT_TRUE(Has(a.card, "[Starter] Pelow")) << a.card;
    EXPECT_TRUE(Has(a.card, "Fengren           Int BB")) << a.card;
    EXPECT_TRUE(Has(a.card, "[Relief] Pelford")) << a.card;
    EXPECT_TRUE(Has(a.card, "[SUB]Korton(1B) for Stavton")) << a.card;
    EXPECT_TRUE(Has(a.card, "[DBL-SW]Korton bats #9")) << a.card;
    EXPECT_TRUE(Has(a.card, "        Pelford bats #4")) << a.card;
    EXPECT_TRUE(Has(a.card, "[DEF]Balley to LF")) << a.card;
    EXPECT_TRUE(Has(a.card, "[DEF]Lindmont to CF")) << a.card;
    EXPECT_TRUE(Has(a.card, "*PH:Eskley")) << a.card;
    EXPECT_TRUE(Has(a.card, "*PR:Stavsby")) << a.card;
    EXPECT_TRUE(Has(a.card, "*SB:Stavsby")) << a.card;
    EXPECT_TRUE(Has(a.card, "Brenby            3-1 SAC")) << a.card;

    // The same keys and seed: the same game, line for line (the box score's
    // first line carries the date and time).
    const GameRun b = Play(data, dir);
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.box.substr(a.box.find('\n')), b.box.substr(b.box.find('\n')));
    EXPECT_EQ(a.card, b.card);
    fs::remove_all(dir);
}

} // namespace
