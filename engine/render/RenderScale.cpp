#include "engine/render/RenderScale.h"

#include <algorithm>

namespace engine {

float RenderScale::Ratio(float deviceRatio) const { return std::clamp(deviceRatio, 0.25f, m_cap); }

bool RenderScale::FrameTook(double seconds) {
    if (!(seconds > 0) || seconds > kPauseSeconds) return false;
    m_total += seconds;
    if (++m_frames < kFramesJudged) return false;
    const bool slow = m_total / m_frames > kSlowFrameSeconds;
    m_frames = 0;
    m_total = 0;
    if (!slow || m_cap <= kFloor) return false;
    m_cap = std::max(kFloor, m_cap * kStep);
    return true;
}

}  // namespace engine
