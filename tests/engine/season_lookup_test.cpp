#include "engine/season_lookup.h"

#include <gtest/gtest.h>

namespace krv::engine {
namespace {

// A batting season table: header, the keys in order, then the sentinel.
SeasonTable BattingTable(const std::vector<std::string>& keys) {
    SeasonTable t(BatterRecLen, BatterTableStep);
    const int n = static_cast<int>(keys.size());
    t.capacity = n + 1;
    t.bytes.assign(static_cast<std::size_t>(t.capacity + 1) * BatterRecLen, 0);
    for (int i = 0; i < n; ++i) PutText(t.Rec(i + 1), keys[i], StatKeyLen);
    PutText(t.Rec(n + 1), std::string(StatKeyLen, 'Z'), StatKeyLen);
    t.Set(0, StatCountOffset, n);
    return t;
}

TEST(SeasonLookupTest, KeyIsLeagueTeamAndNamePaddedTo29) {
    const std::string k = SeasonKey("N", "41 Ferrymen", "Stavard, Yates");
    EXPECT_EQ(k, "N41 Ferrymen Stavard, Yates  ");
    EXPECT_EQ(SeasonKey("A", "41 Prospects and more", "Averyveryverylongname, X").size(), 29u);
}

TEST(SeasonLookupTest, FoundRecordsAndInsertionPositions) {
    const std::vector<std::string> keys = {SeasonKey("A", "41 Comets", "Bal, Abel"),
                                           SeasonKey("A", "41 Comets", "Cor, Bram"),
                                           SeasonKey("A", "41 Otters", "Dun, Caddo"),
                                           SeasonKey("N", "41 Kestrels", "Fal, Dace")};
    const SeasonTable t = BattingTable(keys);
    const int count = 4;
    struct Case {
        std::string key;
        int found, pos;
    };
    const Case cases[] = {
        {keys[0], 1, 1},
        {keys[1], 2, 1}, // found at once in the middle: pos stays at the lower bound
        {keys[2], 3, 3},
        {keys[3], 4, 4},
        {SeasonKey("A", "41 Borealis", "Ash, Zeb"), 0, 1},   // before every record
        {SeasonKey("A", "41 Comets", "Bren, Amon"), 0, 2},   // between 1 and 2
        {SeasonKey("A", "41 Lanterns", "Zz, Zz"), 0, 3},     // between 2 and 3
        {SeasonKey("N", "41 Tidewater", "Mor, Vance"), 0, 5}, // after every record: count + 1
        {SeasonKey("a", "41 Comets", "Bal, Abel"), 0, 5},     // "a" sorts after "Z"
        {"A41 Otters", 0, 3},                                // an unpadded key never matches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        int found = -1, pos = -1;
        FindBatStat(t, 1, StatKeyLen, 1, count, c.key, found, pos);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(pos, c.pos);
        EXPECT_LE(pos, c.found == 0 ? count + 1 : c.found);
    }
}

TEST(SeasonLookupTest, EmptyRangesAndShortTables) {
    const SeasonTable t = BattingTable({});
    int found = -1, pos = -1;
    FindBatStat(t, 1, StatKeyLen, 1, 0, SeasonKey("A", "41 Otters", "Dun, Caddo"), found, pos);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(pos, 1);
    // A table never created holds nothing.
    SeasonTable none(FielderRecLen, FielderTableStep);
    FindFldStat(none, 1, StatKeyLen, 1, 10, "x", found, pos);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(pos, 1);
    // A range past the stored records is cut to them (the sentinel is last).
    const SeasonTable one = BattingTable({SeasonKey("A", "41 Otters", "Dun, Caddo")});
    FindPitStat(one, 1, StatKeyLen, 1, 500, SeasonKey("N", "41 Summits", "Zell, Ned"), found, pos);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(pos, 2);
}

TEST(SeasonLookupTest, KeyAtAnotherOffset) {
    SeasonTable t = BattingTable({"", "", ""});
    PutText(t.Rec(1) + 29, "AAA", 3);
    PutText(t.Rec(2) + 29, "MMM", 3);
    PutText(t.Rec(3) + 29, "XXX", 3);
    int found = 0, pos = 0;
    FindBatStat(t, 30, 3, 1, 3, "MMM", found, pos);
    EXPECT_EQ(found, 2);
    FindBatStat(t, 30, 3, 1, 3, "NNN", found, pos);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(pos, 3);
}

} // namespace
} // namespace krv::engine
