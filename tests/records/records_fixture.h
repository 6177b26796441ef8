/*
 * Sets up what a records test runs on: a temporary folder, a memory console whose input answers
 * its own waits, and a Session filled with two rosters of 16. SetUpTeams writes the names and
 * hands when a session is made, while PlaySyntheticGame overwrites the per-game counters on every
 * call, so one game has to be rolled up before the next is played. RecordsTest passes the same
 * console, input and clock to the sessions NewSession makes. They also share one folder, so a
 * second session can go on from files the first one saved.
 */
#pragma once
// A session with two small teams and a synthetic game maker for the records
// tests: the per-game counters are filled the way the game loop fills them
// (line-up histories, pitchers used in order, pitchers of record, fielding
// bytes), with totals that add up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/input.h"
#include "shared/session.h"

namespace krv::records::testing {

namespace fs = std::filesystem;

// Line-up histories are strings of two-character slot numbers, so 4 must become "04"; "0910" then
// reads as 9 followed by 10. Good for 0 to 99.
inline std::string Slot2(int r) { return (r < 10 ? "0" : "") + std::to_string(r); }

// Gives an empty vector when the file cannot be opened, so callers check the size before they
// index into the bytes.
inline std::vector<unsigned char> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
inline void WriteBytes(const fs::path& p, const std::vector<unsigned char>& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Rosters: slots 1..9 batters, 10..14 pitchers, 15..16 bench. Batting slot i
// holds roster slot i, except slot 9 which holds the pitcher (10).
inline void SetUpTeams(Session& s) {
    auto& pl = s.g.pl;
    auto& tm = s.g.tm;
    const char* names[3] = {"", "27Yankees", "27Pirates"};
    const char* leagues[3] = {"", "A", "N"};
    for (int t = 1; t <= 2; ++t) {
        // Pads to the 12 characters of the team field: "27Yankees" has 9 and gets 3 blanks. A name
        // over 12 would wrap the unsigned subtraction round to a huge count.
        tm.TeamName[t] = names[t] + std::string(12 - std::string(names[t]).size(), ' ');
        tm.LeagueLetter[t] = leagues[t];
        tm.TeamCol10[t] = "E";
        tm.LastPitcherSlot[t] = 14;
        for (int r = 1; r <= 16; ++r) {
            std::string name;
            // The letter makes names unique within a team: slot 5 of team 1 is "Bat1f, Joe" and
            // slot 10 is "Pit1k, Al". Tests spell these names out, so changing the scheme breaks
            // them.
            if (r <= 9) name = "Bat" + std::to_string(t) + std::string(1, static_cast<char>('a' + r)) + ", Joe";
            else if (r <= 14) name = "Pit" + std::to_string(t) + std::string(1, static_cast<char>('a' + r)) + ", Al";
            else name = "Bench" + std::to_string(t) + std::string(1, static_cast<char>('a' + r)) + ", Ed";
            pl.PlayerName(r, t) = name;
            pl.RosterName(r, t) = name;
            // Slots 1, 2, 3 get "R", "r", "l", and so on round, so codes of both cases reach the
            // roll-up.
            pl.RosterHand(r, t) = (r % 3 == 0) ? "l" : (r % 3 == 1 ? "R" : "r");
            pl.LineupRef(r, t) = r;
        }
    }
}

// Starters by team number; index 0 is a filler because teams count from 1. Use 10 to 13: slot 14
// is the fixed reliever, and as starter he would bat twice and lose his first outs.
struct GameSpec {
    int starter[3] = {0, 10, 10};
};

// Fills one game's counters from a seeded generator. Batting slot 9 is the
// pitcher's: the starter, then a pinch hitter (15), then the reliever (14).
inline void PlaySyntheticGame(Session& s, std::mt19937& rng, const GameSpec& spec = {}) {
    // Must come first: counters not written below, such as those against left-handers, would
    // otherwise carry over from the game before.
    ResetPlayerTables(s.g);
    auto& pl = s.g.pl;
    auto& tm = s.g.tm;
    auto& gc = s.g.gc;
    auto& gs = s.g.gs;
    // Both ends are included. The draws form one sequence, so adding or moving one changes every
    // later number for the same seed.
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int t = 1; t <= 2; ++t) {
        for (int r = 1; r <= 16; ++r) pl.UsedFlag(r, t) = FalseValue;
        const int starter = spec.starter[t];
        for (int slot = 1; slot <= 8; ++slot) pl.SlotCodes(slot, t) = Slot2(slot);
        // Starter 10 gives "101514": three men in turn in one batting slot.
        pl.SlotCodes(9, t) = Slot2(starter) + "15" + "14";
        tm.np[t] = 2;
        tm.iyp(1, t) = starter;
        tm.iyp(2, t) = 14;
        pl.UsedFlag(starter, t) = TrueValue;
        pl.UsedFlag(14, t) = TrueValue;
        pl.UsedFlag(15, t) = TrueValue;
        std::vector<int> batters = {1, 2, 3, 4, 5, 6, 7, 8, starter, 15, 14};
        int runs = 0, hits = 0;
        for (int r : batters) {
            const int ab = (r == 14 || r == starter) ? draw(0, 2) : draw(2, 5);
            // Each range is cut by the draw before it, so a line stays possible: with 4 at bats, 3
            // hits and 1 homer, doubles are 0 to 2 and strikeouts at most 1.
            const int h = draw(0, ab);
            const int hr = h > 0 ? draw(0, 1) : 0;
            const int d2 = h - hr > 0 ? draw(0, h - hr) : 0;
            gc.GameAB(r, t) = ab;
            gc.GameH(r, t) = h;
            gc.GameHR(r, t) = hr;
            gc.Game2B(r, t) = d2;
            // Scores one run only when the draw hits its top value, h + 1: a chance of 1 in 2
            // without a hit and 1 in 5 with three.
            gc.GameR(r, t) = draw(0, h + 1) > h ? 1 : 0;
            gc.GameRBI(r, t) = draw(0, 1);
            gc.GameBB(r, t) = draw(0, 1);
            gc.GameSO(r, t) = draw(0, ab - h);
            gc.GameABvsR(r, t) = ab;
            gc.GameHvsR(r, t) = h;
            runs += gc.GameR(r, t);
            hits += h;
        }
        tm.Runs[t] = runs;
        tm.Hits[t] = hits;
        tm.Errors[t] = draw(0, 2);
        tm.TeamLOB[t] = draw(2, 9);
        tm.DoublePlays[t] = draw(0, 2);
        // Roster slots 1 to 8 play positions 2 to 9, leaving position 1 to the two pitchers. A
        // byte of 1 is an appearance without an error.
        for (int r = 1; r <= 8; ++r) gc.GameFieldE(r, t, r + 1) = 1;
        gc.GameFieldE(starter, t, 1) = 1;
        gc.GameFieldE(14, t, 1) = 1;
        gc.GameFieldE(15, t, 11) = 1;
        const int so = draw(3, 8);
        // 18 and 9 outs make the 27 of nine innings.
        gc.GamePitOuts(starter, t) = 18;
        gc.GamePitOuts(14, t) = 9;
        gc.GamePitSO(starter, t) = so;
        gc.GamePitBF(starter, t) = 24;
        gc.GamePitBF(14, t) = 12;
    }
    // The pitchers allow what the other side got.
    for (int t = 1; t <= 2; ++t) {
        // A second loop is needed because both teams' totals must be complete first. The starter
        // is charged with everything; the reliever gets no runs or hits.
        const int o = 3 - t;
        gc.GamePitR(spec.starter[t], t) = tm.Runs[o];
        gc.GamePitER(spec.starter[t], t) = tm.Runs[o];
        gc.GamePitH(spec.starter[t], t) = tm.Hits[o];
    }
    // A tie has no winner, so 5-5 becomes 5-6. The run goes to a batter, the team total and the
    // opposing starter alike, or the sums would no longer agree; it stays out of the earned runs.
    if (tm.Runs[1] == tm.Runs[2]) {
        ++gc.GameR(1, 2);
        ++tm.Runs[2];
        ++gc.GamePitR(spec.starter[1], 1);
    }
    const int w = tm.Runs[1] > tm.Runs[2] ? 1 : 2;
    gs.WinTeam = w;
    gs.WinPitcher = spec.starter[w];
    gs.LoseTeam = 3 - w;
    gs.LosePitcher = spec.starter[3 - w];
    gs.SaveTeam = w;
    gs.SavePitcher = 14;
    gs.DHInEffect = 0;
}

// Answers every wait for a key with Enter and keeps the screen as it stood
// then, so a test can read the message boxes that were shown.
class AnsweringInput final : public platform::Input {
public:
    explicit AnsweringInput(const platform::Console& con) : con_(con) {}
    platform::InputEvent Wait() override {
        // Ends a screen that keeps asking for keys: the 1001st wait throws instead of letting the
        // test hang.
        if (++waits > 1000) throw platform::InputExhausted();
        std::string screen;
        for (int r = 1; r <= con_.Rows(); ++r) screen += con_.RowText(r) + "\n";
        screens.push_back(screen);
        return platform::InputEvent{platform::InputEvent::Kind::Key, 13};
    }
    std::optional<platform::InputEvent> Poll() override { return std::nullopt; }
    void PushKey(int) {} // every wait is answered
    // Searches the screens of all waits so far. Rows are joined with line breaks, so a text that
    // runs over two rows is not found.
    bool Shown(const std::string& text) const {
        for (const auto& sc : screens)
            if (sc.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> screens;
    int waits = 0;

private:
    const platform::Console& con_;
};

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("krv_records_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        s = NewSession();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<Session> NewSession() {
        auto ss = std::make_unique<Session>(con, in, clock);
        ss->prefs.WritePath = dir.string();
        ss->prefs.StatsStem = "SEASON";
        ss->prefs.StarBoxFile = "";
        SetUpTeams(*ss);
        return ss;
    }
    fs::path P(const std::string& n) const { return dir / n; }

    fs::path dir;
    // Declared before the input that refers to it and before the session, since members are
    // destroyed in reverse order.
    platform::MemoryConsole con{25, 80};
    AnsweringInput in{con};
    platform::FakeClock clock;
    std::unique_ptr<Session> s;
};

} // namespace krv::records::testing
