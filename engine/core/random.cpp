#include "engine/core/random.h"

#include <utility>

namespace engine {

// splitmix64 seeding into xorshift-style state: small, fast and the same everywhere.
void Random::seed(std::uint64_t seed) {
    state_ = seed ^ 0x9E3779B97F4A7C15ull;
}

std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::range(int m, int n) {
    if (m > n) std::swap(m, n);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(n) - m) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do v = next();
    while (v >= limit);
    return static_cast<int>(m + static_cast<std::int64_t>(v % span));
}

double Random::unit() {
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace engine
