#include "engine/core/Random.h"

// A fused multiply-add in the float lerp would change the last bit on some
// targets; replays must not depend on the compiler's choice.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace engine {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

RandomSource g_shared{0};

}  // namespace

void RandomSource::InitState(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = splitmix64(x);
    const std::uint64_t b = splitmix64(x);
    m_s[0] = static_cast<std::uint32_t>(a);
    m_s[1] = static_cast<std::uint32_t>(a >> 32);
    m_s[2] = static_cast<std::uint32_t>(b);
    m_s[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would stay zero forever; splitmix cannot produce it
    // for two consecutive outputs, but guard anyway for setState's sake.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
}

void RandomSource::setState(const State& st) {
    for (int i = 0; i < 4; ++i) m_s[i] = st.s[i];
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
}

std::uint32_t RandomSource::nextU32() {
    const std::uint32_t result = rotl(m_s[1] * 5u, 7) * 9u;
    const std::uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = rotl(m_s[3], 11);
    return result;
}

int RandomSource::Range(int min, int max) {
    if (min == max) return min;
    const bool reversed = max < min;
    // Width of the half-open interval; at most 2^32 - 1, so it fits in 32 bits.
    const std::uint32_t width = reversed
        ? static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max)
        : static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift with rejection: unbiased and one multiply in the
    // common case, with the same result everywhere.
    std::uint64_t m = static_cast<std::uint64_t>(nextU32()) * width;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < width) {
        const std::uint32_t threshold = (0u - width) % width;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(nextU32()) * width;
            low = static_cast<std::uint32_t>(m);
        }
    }
    const auto offset = static_cast<std::int64_t>(m >> 32);
    return static_cast<int>(reversed ? static_cast<std::int64_t>(min) - offset
                                     : static_cast<std::int64_t>(min) + offset);
}

float RandomSource::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f);
}

float RandomSource::Range(float min, float max) {
    const float t = value();
    const float r = min + (max - min) * t;
    // Rounding in the lerp can step just outside; keep the promise of the bounds.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

RandomSource& Random::Source() { return g_shared; }

}  // namespace engine
