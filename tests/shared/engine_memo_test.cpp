#include <gtest/gtest.h>

#include <vector>

#include "shared/engine_memo.h"

namespace krv {
namespace {

struct TwoInts {
    int a = 0, b = 0;
};

// Every input given the same hash, so they all meet in one set of two ways:
// a result is only ever the one of its own inputs, and a third input pushes
// out the oldest of the set.
TEST(MemoTableTest, InputsOfOneHashKeepTheirOwnResults) {
    MemoTable<TwoInts, int, 4, 2> table;
    std::vector<TwoInts> computed;
    auto get = [&](int a, int b) {
        return table.Get(7u, TwoInts{a, b}, [&](const TwoInts& in) {
            computed.push_back(in);
            return 100 * in.a + in.b;
        });
    };
    struct Step {
        int a, b;
        bool computes;
    };
    const Step steps[] = {
        {1, 0, true},  {1, 0, false}, // kept
        {1, 1, true},                 // differs in its last input only
        {1, 0, false}, {1, 1, false}, // both ways hold
        {2, 0, true},                 // pushes out the oldest, (1, 0)
        {1, 1, false}, {2, 0, false}, {1, 0, true},
    };
    for (const Step& st : steps) {
        const std::size_t before = computed.size();
        EXPECT_EQ(get(st.a, st.b), 100 * st.a + st.b) << st.a << "," << st.b;
        EXPECT_EQ(computed.size() - before, st.computes ? 1u : 0u) << st.a << "," << st.b;
    }
    // Another hash is another set: the inputs of set 7 are not met there.
    EXPECT_EQ(table.Get(2u, TwoInts{1, 1}, [](const TwoInts&) { return -1; }), -1);
}

} // namespace
} // namespace krv
