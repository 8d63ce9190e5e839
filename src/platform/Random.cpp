/*
 * A clock-built generator mixes steady_clock ticks into its state on each Randomize, a fixed-seed
 * one ignores Randomize, and Random(n) maps the 64-bit output of next to 0 .. n-1 by rejection.
 */
#include "platform/Random.h"

#include <chrono>

DefaultRandom::DefaultRandom()
{
    Randomize();
}

DefaultRandom::DefaultRandom(std::uint64_t fixedSeed)
    : m_state(fixedSeed), m_fixed(true)
{
}

void DefaultRandom::Randomize()
{
    if (m_fixed)
        return;
    const auto ticks = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    m_state ^= ticks * 0x9E3779B97F4A7C15ull;
    next();
}

std::uint64_t DefaultRandom::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int DefaultRandom::Random(int n)
{
    if (n <= 1)
        return 0;
    // Rejection keeps every value equally likely.
    const std::uint64_t range = std::uint64_t(n);
    // Draws from limit up are drawn again, so the values below it number a multiple of n; for n =
    // 4, limit is 2^64 - 4.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t value;
    do
        value = next();
    while (value >= limit);
    return int(value % range);
}
