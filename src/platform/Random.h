#pragma once

#include <cstdint>
#include <memory>
#include <random>

// The program's one source of randomness, in the shape the program uses it:
// Randomize seeds from the clock, Random(n) gives 0 .. n-1 with equal chances,
// RandomRange(a, b) gives a .. b-1. Tests replace it with a seeded or scripted one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Randomize() = 0;
    virtual int Random(int n) = 0;
    int RandomRange(int from, int to) { return to > from ? from + Random(to - from) : from; }
};

// A Mersenne twister. Randomize reseeds it from the clock, except when it was built with a
// fixed seed: then Randomize leaves the sequence going, so a seeded run is repeatable as a whole.
class DefaultRandom : public RandomSource {
public:
    DefaultRandom();
    explicit DefaultRandom(std::uint32_t fixedSeed);
    void Randomize() override;
    int Random(int n) override;

private:
    std::mt19937 m_engine;
    bool m_fixed = false;
};
