#pragma once
// The one random generator of the game. Rnd() is uniform in [0, 1);
// RandomInt(n) is 1 + INT(n * Rnd()). Tests can script exact draws.
#include <cstdint>
#include <deque>

namespace krv::platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    double Rnd();
    int RandomInt(int n);

    // Scripted draws are returned by Rnd() before the generator is used again.
    void Script(std::initializer_list<double> draws);
    void ClearScript() { scripted_.clear(); }
    std::size_t ScriptLeft() const { return scripted_.size(); }

    // The seed of a run: KRV_SEED when set (a whole number), else the seconds
    // since midnight that the caller passes.
    static std::uint64_t StartSeed(long secondsSinceMidnight);

private:
    std::uint64_t state_ = 0;
    std::deque<double> scripted_;
};

} // namespace krv::platform
