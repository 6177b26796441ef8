#include "platform/random.h"

#include <cstdlib>
#include <string>

namespace krv::platform {

// The seed is mixed into the state: the generator steps its state by a fixed
// amount per draw, so a state taken straight from the seed would make seed
// n + 1 replay the draws of seed n one step later (two "different" seasons
// would be the same season).
void Random::Seed(std::uint64_t seed) { state_ = Mix(seed + 0x632BE59BD9B4E019ull); }

double Random::NextScripted() {
    const double d = scripted_.front();
    scripted_.pop_front();
    return d;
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
