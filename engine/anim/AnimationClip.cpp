/*
 * Evaluates keyframe curves and maps a running play time into a clip's range. A player passes its
 * time through WrapTime and samples the curves at the result. AddCurve sorts the keys, which the
 * binary search in Evaluate and the last-key lookup in length rely on, so keys put into a curve
 * directly must already be in order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool isStepped(AnimProperty p) {
    return p == AnimProperty::Active || p == AnimProperty::RendererVisible;
}

}  // namespace

Keyframe AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return Keyframe{time, {0, 0, 0, 0}};
    if (time <= keys.front().time)
        return Keyframe{time, {keys.front().v[0], keys.front().v[1], keys.front().v[2], keys.front().v[3]}};
    if (time >= keys.back().time)
        return Keyframe{time, {keys.back().v[0], keys.back().v[1], keys.back().v[2], keys.back().v[3]}};
    // First key strictly after `time`; the one before it starts the segment.
    const auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave only times between the first and last key, so hi is never begin or
    // end and hi - 1 exists.
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    Keyframe out{time, {0, 0, 0, 0}};
    if (isStepped(property)) {
        for (int i = 0; i < 4; ++i) out.v[i] = a.v[i];
        return out;
    }
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return out;
}

float AnimationClip::length() const {
    float len = 0.0f;
    for (const auto& c : curves) {
        if (!c.keys.empty()) len = std::max(len, c.keys.back().time);
    }
    return len;
}

AnimationCurve& AnimationClip::AddCurve(std::string path, AnimProperty property, std::vector<Keyframe> keys) {
    // Stable, so two keys at the same time keep their given order and make a jump from the first
    // value to the second.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curves.push_back(AnimationCurve{std::move(path), property, std::move(keys)});
    return curves.back();
}

// With a length of 2, time 3 gives 1 in both Loop (3 - 2) and PingPong (4 - 3, on the way back);
// time 2 gives 0 in Loop but 2 in PingPong.
float AnimationClip::WrapTime(float time) const {
    const float len = length();
    if (len <= 0.0f) return 0.0f;
    switch (wrapMode) {
        case WrapMode::Loop: {
            const float t = std::fmod(time, len);
            return t < 0.0f ? t + len : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time, 2.0f * len);
            if (t < 0.0f) t += 2.0f * len;
            return t <= len ? t : 2.0f * len - t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.0f, len);
}

}  // namespace engine
