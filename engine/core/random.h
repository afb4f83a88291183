// A seeded random source with its own generator and draws, so that a seed
// gives the same numbers on every machine and library version.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0) { this->seed(seed); }

    void seed(std::uint64_t seed);
    // A whole number from m to n, both included (m > n: the bounds are swapped).
    int range(int m, int n);
    // A whole number from 1 to n.
    int upTo(int n) { return range(1, n); }
    // A number in [0, 1).
    double unit();
    std::uint64_t next();

  private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
