#pragma once
// Keyframed clips for the legacy `Animation` component (and optionally for
// animator states): each curve drives one property of the object or of a
// descendant found by "child/grandchild" path. Values between keys are linear;
// before the first key the first value holds, after the last the last.
//
// Clips are authored as data and shared between clones (held by shared_ptr).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Color.h"

namespace engine {

enum class WrapMode {
    Once,          // play to the end, show the last pose, stop
    Loop,          // start over at the end
    PingPong,      // forward, then backward, and again
    ClampForever,  // hold the last pose and keep "playing"
};

enum class AnimProperty {
    LocalPosition,     // 3 values
    LocalEulerAngles,  // 3 values, degrees, interpolated per axis (so 0 -> 720 spins twice)
    LocalScale,        // 3 values
    Color,             // 4 values (r, g, b, a) handed to the colour hook
    Active,            // 1 value, stepped: >= 0.5 is active
    RendererVisible,   // 1 value, stepped: >= 0.5 is visible (through the visibility hook)
};

struct Keyframe {
    float time = 0.0f;
    float v[4] = {0, 0, 0, 0};

    static Keyframe Scalar(float t, float x) { return {t, {x, 0, 0, 0}}; }
    static Keyframe Vec(float t, Vector3 p) { return {t, {p.x, p.y, p.z, 0}}; }
    static Keyframe Rgba(float t, engine::Color c) { return {t, {c.r, c.g, c.b, c.a}}; }
};

struct AnimationCurve {
    std::string path;  // "" is the animated object itself
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<Keyframe> keys;  // sorted by time

    // Linear between keys; steps for Active/RendererVisible. Empty curve: zeros.
    Keyframe Evaluate(float time) const;
};

class AnimationClip {
  public:
    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurve> curves;

    // The last key time over all curves (0 for an empty clip).
    float length() const;
    AnimationCurve& AddCurve(std::string path, AnimProperty property, std::vector<Keyframe> keys);

    // Local time inside the clip for a playing time, by the wrap mode.
    float WrapTime(float time) const;

    // Resources::Load<AnimationClip>("Anim/x") reads assets/Anim/x.json (format below);
    // bad data is reported on stderr and loads as nothing.
    static std::shared_ptr<AnimationClip> LoadResource(const std::string& path);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// A clip from its authored JSON form:
//   {"name": "comet_start", "wrap": "once" | "loop" | "pingpong" | "clampforever",
//    "curves": [{"path": "body", "property": "position", "keys": [[0, 0,0,0], [0.5, 0,1,0]]}]}
// Properties: position, rotation (euler degrees), scale (3 values), color (r,g,b[,a]),
// active, visible (one value or true/false). Each key is [time, values...].
// Bad data gives nullptr and, when asked, the reason; it never throws.
std::shared_ptr<AnimationClip> ParseAnimationClip(std::string_view json, std::string* error = nullptr);

}  // namespace engine
