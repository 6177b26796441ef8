// The shipped data/BASEBALL.MSG: every key the game looks up is there, every
// line fits the play window with the longest names, and the words that steer
// the plays are where the plays look for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/screen.h"
#include "engine/announcer.h"
#include "engine/announcer_keys.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"

namespace krv::engine {
namespace {

const std::string MessageFile = std::string(KRV_SOURCE_DIR) + "/data/BASEBALL.MSG";

struct Loaded {
    explicit Loaded(int cols = 102) : con(44, cols), s(std::make_unique<Session>(con, in, clock)) {
        console::SetLayoutOrigin(*s);
        // No key is queued: a message box about the file would stop the test.
        loaded = LoadMessageFile(*s, MessageFile);
    }
    platform::MemoryConsole con;
    platform::ScriptedInput in;
    platform::FakeClock clock;
    std::unique_ptr<Session> s;
    bool loaded = false;

    // The texts stored under a six-character key, right-trimmed.
    std::vector<std::string> Variants(std::string_view key) const {
        std::vector<std::string> out;
        for (const std::string& rec : s->msg.MessageTable) {
            if (std::string_view(rec).substr(0, 6) != key) continue;
            std::string t = rec.substr(9);
            out.push_back(t.substr(0, t.find_last_not_of(' ') + 1));
        }
        return out;
    }
};

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool HasAny(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return text.find(w) != std::string::npos; });
}

TEST(MessageFileTest, LoadsCleanlyWithEveryKeyTheGameLooksUp) {
    Loaded m;
    ASSERT_TRUE(m.loaded) << MessageFile;
    EXPECT_TRUE(m.s->msg.LoadProblems.empty());
    EXPECT_LT(m.s->msg.MessageCount, MaxMessageRecords);
    for (std::string_view key : AnnouncerKeys) {
        int found = 0, lower = 0;
        BinSearch(m.s->msg.MessageTable, 1, 9, 1, m.s->msg.MessageCount, std::string(key) + "001", found, lower);
        EXPECT_GT(found, 0) << "no message for key " << key;
        std::size_t n = m.Variants(key).size();
        EXPECT_LE(n, static_cast<std::size_t>(MaxMsgVariants)) << key << ": variants past 15 are never chosen";
    }
    // And nothing in the file that the game never asks for (a typing error
    // in a list would otherwise go unnoticed).
    std::set<std::string_view> known(AnnouncerKeys.begin(), AnnouncerKeys.end());
    for (const std::string& rec : m.s->msg.MessageTable)
        EXPECT_TRUE(known.count(std::string_view(rec).substr(0, 6))) << "unused key " << rec.substr(0, 6);
}

// Every variant, filled with the longest names of real rosters (a 17-letter
// full name, a 14-letter surname) and re-worded for a women's team, fits the
// play window: 47 columns on a 102-column console, 36 on an 80-column one.
TEST(MessageFileTest, EveryLineFitsThePlayWindow) {
    for (int cols : {102, 80}) {
        Loaded m(cols);
        ASSERT_TRUE(m.loaded);
        Session& s = *m.s;
        const int width = PlayWindowWidth(s);
        s.g.pl.PlayerName(1, 1) = "Saltalamacchia, Jo";
        s.g.pl.PlayerName(2, 2) = "Crow-Armstrong, P";
        for (bool women : {false, true}) {
            s.g.tm.FemaleTeam[1] = women ? TrueValue : FalseValue;
            for (std::string_view key : AnnouncerKeys) {
                // Outfield plays name left, center or right; the others any
                // fielder, "the catcher" being the longest.
                const bool outfield = HasAny(std::string(key.substr(0, 2)), {"06", "07", "09", "10", "11", "12"});
                s.g.gs.WhoAPos = outfield ? 8 : 2;
                const int n = std::min(static_cast<int>(m.Variants(key).size()), MaxMsgVariants);
                for (int k = 1; k <= n; ++k) {
                    ClearPlayText(s);
                    s.rng.Script({(k - 0.5) / n}); // picks variant k
                    std::string sk(key);
                    PlayMsg(s, sk.substr(0, 2), sk.substr(2, 1), sk.substr(3, 1), sk.substr(4, 2), 1, 1, 2, 2);
                    if (PlayTextCount(s) == 0) continue; // a silent variant
                    std::string line = PlayTextLine(s, 1);
                    line.erase(line.find_last_not_of(' ') + 1);
                    EXPECT_LE(static_cast<int>(line.size()), width) << cols << " columns, key " << key << ": " << line;
                    EXPECT_EQ(line.find("Not found"), std::string::npos) << key;
                }
            }
        }
    }
}

// The first line of a fly ball tells the runners how deep it is: a runner on
// third reads "eep"/"ong", a runner on second "deep"/"long", so the two must
// agree, and the long drives must be deep.
TEST(MessageFileTest, FlyBallsCarryTheirDepth) {
    Loaded m;
    ASSERT_TRUE(m.loaded);
    int deep = 0, ordinary = 0, shallow = 0;
    for (const char* key : {"060100", "070101", "070102", "090101", "250002"}) {
        for (const std::string& t : m.Variants(key)) {
            const bool third = HasAny(t, {"eep", "ong"});
            const bool second = HasAny(t, {"deep", "long"});
            EXPECT_EQ(third, second) << key << ": " << t;
            if (std::string(key) == "060100") {
                if (third) ++deep;
                else if (HasAny(t, {"loop", "litt", "dump", "slap", "shallow", "shot", "short"})) ++shallow;
                else ++ordinary;
            } else if (std::string(key) == "250002") {
                EXPECT_FALSE(third) << "the hit-and-run line may lead a fly ball: " << t;
            } else {
                EXPECT_TRUE(second) << key << " is a long drive: " << t;
            }
        }
    }
    EXPECT_GT(deep, 0);
    EXPECT_GT(shallow, 0);
    EXPECT_GT(ordinary, deep);
}

// A detailed grounder with the slow variant (04) is a slow roller; the others
// are not, or a force play would re-describe them for nothing.
TEST(MessageFileTest, SlowRollersAreSaidToBeSlow) {
    Loaded m;
    ASSERT_TRUE(m.loaded);
    for (char p = '1'; p <= '6'; ++p) {
        for (const char* v : {"01", "02", "03", "04"}) {
            const std::string key = std::string("03") + p + "1" + v;
            for (const std::string& t : m.Variants(key)) {
                const bool slow = HasAny(Upper(t), {"SLOW", "CHOP", "DRIBBLE", "SQUIB", "KNUB", "TAP"});
                EXPECT_EQ(slow, std::string(v) == "04") << key << ": " << t;
            }
        }
    }
    // The hit-and-run line can be the first line of a ground ball as well.
    for (const std::string& t : m.Variants("250002"))
        EXPECT_FALSE(HasAny(Upper(t), {"SLOW", "CHOP", "DRIBBLE", "SQUIB", "KNUB", "TAP"})) << t;
}

// A first baseman who fields the ball either flips to the pitcher ("He flips")
// or takes the bag himself; both must be possible, with or without detail.
TEST(MessageFileTest, FirstBasemanSometimesFlips) {
    Loaded m;
    ASSERT_TRUE(m.loaded);
    for (const char* key : {"023200", "033301", "033302", "033303", "033304"}) {
        int flips = 0, others = 0;
        for (const std::string& t : m.Variants(key)) (Upper(t).find("HE FLIPS") != std::string::npos ? flips : others)++;
        EXPECT_GT(flips, 0) << key;
        EXPECT_GT(others, flips) << key;
    }
    // Nobody else's grounder lines talk of flipping.
    for (std::string_view key : AnnouncerKeys) {
        if (key.substr(0, 2) != "02" && key.substr(0, 2) != "03") continue;
        if (key[2] == '3') continue;
        for (const std::string& t : m.Variants(key))
            EXPECT_EQ(Upper(t).find("HE FLIPS"), std::string::npos) << key << ": " << t;
    }
}

// Situations announced without a player (or with a player of either side)
// must not ask for a name: the mark would be shown as it stands.
TEST(MessageFileTest, LinesWithoutAPlayerNameNobody) {
    Loaded m;
    ASSERT_TRUE(m.loaded);
    std::vector<std::string> keys = {"000040", "010020", "010027", "010028", "030027", "040020", "080029",
                                     "040031", "050031", "050100", "050300", "060100", "060200", "090101",
                                     "230001", "230002", "240004", "240005", "240006", "250002",
                                     "290001", "290002", "290005", "290006", "290011", "290014", "290015",
                                     "300002", "310004", "310005", "400000", "080100", "080200", "080300",
                                     "080400"};
    for (const char* k : {"070101", "070102", "070201", "070202", "070301", "070302", "090301", "090302"})
        keys.push_back(k);
    for (std::string_view key : AnnouncerKeys) {
        const std::string k(key);
        const bool anyFielder = k.substr(0, 2) == "03" && (k[3] == '1' || k[3] == '4');
        const bool hitStart = (k.substr(0, 2) == "10" || k.substr(0, 2) == "11" || k.substr(0, 2) == "12") && k[3] == '1';
        if (anyFielder || hitStart) keys.push_back(k);
    }
    for (const std::string& key : keys)
        for (const std::string& t : m.Variants(key))
            EXPECT_EQ(t.find_first_of("@*%"), std::string::npos) << key << ": " << t;
}

} // namespace
} // namespace krv::engine
