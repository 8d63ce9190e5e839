#pragma once

#include <cstdint>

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

// A small, fast generator (SplitMix64). Reseeding is cheap because the answer shuffle reseeds
// before every draw: Randomize mixes the clock into the current state, so two reseeds within
// the same clock tick still go on with different numbers. Built with a fixed seed, Randomize
// leaves the sequence going, so a seeded run is repeatable as a whole.
class DefaultRandom : public RandomSource {
public:
    DefaultRandom();
    explicit DefaultRandom(std::uint64_t fixedSeed);
    void Randomize() override;
    int Random(int n) override;

private:
    std::uint64_t next();

    std::uint64_t m_state = 0;
    bool m_fixed = false;
};
