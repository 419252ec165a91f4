#pragma once
// The one random source of the game. Every draw in a run comes from here, so a
// run started with the same --seed replays the same road, spawns and timings.
//
// The generator and the mapping to ranges are our own (xoshiro128** seeded
// through splitmix64, integer ranges by rejection, floats from 24 bits), so a
// seed gives the same numbers with every compiler and standard library.

#include <cstdint>

namespace engine {

// A seedable generator with the game's range conventions. Code that needs its
// own stream (a test walking a table, a tool) can hold one; the game shares the
// instance behind `Random`.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { InitState(seed); }

    void InitState(std::uint64_t seed);

    // Uniform in [min, max): max is exclusive. min == max yields min; with
    // max < min the draw lies in (max, min], mirroring the argument order.
    int Range(int min, int max);
    // Uniform in [min, max], both ends reachable. Arguments may be in either order.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends reachable.
    float value();

    // Raw 32 bits; the ranges above are built on it.
    std::uint32_t nextU32();

    // The full state, for save/restore around a test or a replay checkpoint.
    struct State {
        std::uint32_t s[4];
        bool operator==(const State&) const = default;
    };
    State state() const { return State{{m_s[0], m_s[1], m_s[2], m_s[3]}}; }
    void setState(const State& st);

private:
    std::uint32_t m_s[4]{};
};

// The shared source. Main thread only, like everything that draws from it.
class Random {
public:
    static void InitState(std::uint64_t seed) { Source().InitState(seed); }
    static int Range(int min, int max) { return Source().Range(min, max); }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static float value() { return Source().value(); }

    static RandomSource& Source();
};

}  // namespace engine
