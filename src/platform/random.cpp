#include "platform/random.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace krv::platform {

namespace {

// The splitmix64 output function: every bit of the result depends on every
// bit of its input.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// The seed is mixed into the state: the generator steps its state by a fixed
// amount per draw, so a state taken straight from the seed would make seed
// n + 1 replay the draws of seed n one step later (two "different" seasons
// would be the same season).
void Random::Seed(std::uint64_t seed) { state_ = Mix(seed + 0x632BE59BD9B4E019ull); }

double Random::Rnd() {
    if (!scripted_.empty()) {
        double d = scripted_.front();
        scripted_.pop_front();
        return d;
    }
    // splitmix64: small, fast and good enough for a game.
    const std::uint64_t z = Mix(state_ += 0x9E3779B97F4A7C15ull);
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

int Random::RandomInt(int n) {
    if (n <= 0) return 1;
    int r = 1 + static_cast<int>(std::floor(n * Rnd()));
    return r > n ? n : r;
}

void Random::Script(std::initializer_list<double> draws) {
    for (double d : draws) scripted_.push_back(d);
}

std::uint64_t Random::StartSeed(long secondsSinceMidnight) {
    if (const char* s = std::getenv("KRV_SEED"); s && *s) {
        char* end = nullptr;
        unsigned long long v = std::strtoull(s, &end, 10);
        if (end && *end == '\0') return v;
    }
    return static_cast<std::uint64_t>(secondsSinceMidnight);
}

} // namespace krv::platform
