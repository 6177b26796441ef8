#pragma once
// The one random generator of the game. Rnd() is uniform in [0, 1);
// RandomInt(n) is 1 + INT(n * Rnd()). Tests can script exact draws.
#include <cmath>
#include <cstdint>
#include <deque>

namespace krv::platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // Kept in the header: a game draws some 700 times, and a call through
    // another unit cost more than the draw itself.
    double Rnd() {
        if (!scripted_.empty()) [[unlikely]] return NextScripted();
        // splitmix64: small, fast and good enough for a game.
        const std::uint64_t z = Mix(state_ += 0x9E3779B97F4A7C15ull);
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    }
    int RandomInt(int n) {
        if (n <= 0) return 1;
        const double x = n * Rnd();
        // INT(x): for x >= 0 (every draw of the generator) truncation is the floor.
        const int r = 1 + (x >= 0.0 ? static_cast<int>(x) : static_cast<int>(std::floor(x)));
        return r > n ? n : r;
    }

    // Scripted draws are returned by Rnd() before the generator is used again.
    void Script(std::initializer_list<double> draws);
    void ClearScript() { scripted_.clear(); }
    std::size_t ScriptLeft() const { return scripted_.size(); }

    // The seed of a run: KRV_SEED when set (a whole number), else the seconds
    // since midnight that the caller passes.
    static std::uint64_t StartSeed(long secondsSinceMidnight);

private:
    // The splitmix64 output function: every bit of the result depends on every
    // bit of its input.
    static std::uint64_t Mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double NextScripted();

    std::uint64_t state_ = 0;
    std::deque<double> scripted_;
};

} // namespace krv::platform
