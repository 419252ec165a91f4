#pragma once
// Keeps bright bursts from strobing. Hits can come many times a second in a turbo; a burst
// may open at full size only while fewer than kPerSecond full bursts began in the last second
// (bursts of one frame count once), else it opens dimmed to a small size. With reduced motion
// every burst is small. Counted in ticks, so a run replays the same way.
#include <cstdint>

class FlashBudget {
public:
    static constexpr int kPerSecond = 2;
    static constexpr float kDimmedScale = 0.45f;  // about a fifth of the area

    // The scale a burst opening now starts from: 1, or kDimmedScale.
    static float Admit();
    static void Reset();
};
