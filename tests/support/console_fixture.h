#pragma once
// A session on a memory console with scripted input and a fake clock.
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"
#include "shared/session.h"

namespace krv::testing {

struct ConsoleFixture {
    explicit ConsoleFixture(int rows = 25, int cols = 80) : con(rows, cols) {
        s = std::make_unique<Session>(con, in, clock);
    }
    platform::MemoryConsole con;
    platform::ScriptedInput in;
    platform::FakeClock clock;
    std::unique_ptr<Session> s;

    // The codes of a row's cells from..to (1-based, inclusive).
    std::vector<int> Codes(int row, int from, int to) const {
        std::vector<int> v;
        for (int c = from; c <= to; ++c) v.push_back(con.Get(row, c).ch);
        return v;
    }
    std::vector<int> Attrs(int row, int from, int to) const {
        std::vector<int> v;
        for (int c = from; c <= to; ++c) v.push_back(con.Get(row, c).attr);
        return v;
    }
    // Fills the screen with a pattern so that restored cells can be compared.
    void Pattern() {
        for (int r = 1; r <= con.Rows(); ++r)
            for (int c = 1; c <= con.Cols(); ++c)
                con.Put(r, c, static_cast<std::uint8_t>('a' + (r * 7 + c) % 26), static_cast<std::uint8_t>((r + c) % 256));
    }
};

} // namespace krv::testing
