// The program's one random number generator, used for random placement by the sector
// editor and the generators. Seeded from the clock at start-up; tests seed it with a
// fixed value to make a placement repeatable.
#pragma once

#include <cstdint>

namespace zv {

class Random {
public:
    static void Seed(uint64_t seed);
    static void SeedFromClock();
    // Uniform integer in 0 .. n-1; 0 when n <= 0.
    static int Below(int n);
    // Uniform in [0, 1).
    static double Uniform();
};

} // namespace zv
