#include "platform/Random.h"

#include <chrono>

DefaultRandom::DefaultRandom()
{
    Randomize();
}

DefaultRandom::DefaultRandom(std::uint32_t fixedSeed)
    : m_engine(fixedSeed), m_fixed(true)
{
}

void DefaultRandom::Randomize()
{
    if (m_fixed)
        return;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                      static_cast<std::uint32_t>(std::random_device{}())};
    m_engine.seed(seq);
}

int DefaultRandom::Random(int n)
{
    if (n <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
}
