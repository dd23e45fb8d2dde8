/*
 * One shared 64-bit Mersenne Twister, made on first use with its default seed, backs every Random
 * call; seeding it restarts the sequence for all callers.
 */
#include "editor/core/random.h"

#include <chrono>
#include <random>

namespace zv {
namespace {

std::mt19937_64& Engine()
{
    static std::mt19937_64 engine{std::mt19937_64::default_seed};
    return engine;
}

} // namespace

void Random::Seed(uint64_t seed)
{
    Engine().seed(seed);
}

void Random::SeedFromClock()
{
    Seed(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

int Random::Below(int n)
{
    if (n <= 0)
        return 0;
    // The distribution is built per call; only the engine keeps state.
    return std::uniform_int_distribution<int>(0, n - 1)(Engine());
}

double Random::Uniform()
{
    // 53 random bits: exactly representable and never 1.
    return static_cast<double>(Engine()() >> 11) * 0x1.0p-53;
}

} // namespace zv
