#pragma once
// Stateless helpers the game leans on: money and score text, weighted random picks,
// planar distances, curves, angles and hex colours. Never instantiated.
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
class RandomSource;
}

class MathUtil {
  public:
    MathUtil() = delete;

    // Digit groups of three with commas ("#,#0"), the same under every device language:
    // 0 -> "0", 1000 -> "1,000", -987 -> "-987".
    static std::string GetGoldString(std::int32_t _iGold);
    static std::string GetGoldString(std::int64_t _iGold);

    // Index i with probability weight(i) / sum: r uniform in [0, sum), the first index whose
    // running sum exceeds r. An empty or all-zero list gives 0 (and draws nothing). The road's
    // draws go through here, so the order of draws is part of every recorded run.
    static std::int32_t GetRandomRate(std::span<const std::int32_t> _list, engine::RandomSource& _random);
    // The same, drawn from the shared engine random source.
    static std::int32_t GetRandomRate(std::span<const std::int32_t> _list);
    // Same over float weights; an empty array gives -1 (not an index).
    static std::int32_t ChooseItem(std::span<const float> _items);

    // Splitting of a count of seconds (hours are not wrapped at 24).
    static std::int32_t GetDay(std::int32_t _time);
    static std::int32_t GetHour(std::int32_t _time);
    static std::int32_t GetMinute(std::int32_t _time);
    static std::int32_t GetSecond(std::int32_t _time);

    // Distance on the ground plane: heights are ignored.
    static float GetDistance(engine::Vector3 _pos1, engine::Vector3 _pos2);
    static float GetDistanceXZ(engine::Vector3 _pos1, engine::Vector3 _pos2);
    // Flattened, unnormalised vector from _pos2 to _pos1.
    static engine::Vector3 GetDirection(engine::Vector3 _pos1, engine::Vector3 _pos2);
    // Full 3D distance test, radius inclusive.
    static bool IsInsideDistance(engine::Vector3 posCur, engine::Vector3 posTarget, float fRadius);

    static engine::Vector3 GetBezier3(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float mu);
    static engine::Vector3 GetBezier4(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                      engine::Vector3 p4, float mu);
    // Uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1).
    static engine::Vector3 GetCatmullRomSpline(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                               engine::Vector3 p3, float t);

    // A world point as worldCamera shows it, placed on uiCamera's near plane at the same spot of
    // the screen, moved by vUIPosRevision in x and y, with vUIPosRevision.z as depth. Zero when
    // a camera is missing.
    static engine::Vector3 GetWorldToUIPoint(const engine::Camera* worldCamera, const engine::Camera* uiCamera,
                                             engine::Vector3 vWorldPos, engine::Vector3 vUIPosRevision);
    // The way back: a UI point (revision taken off, on the near plane of a UI camera looking
    // along +z) onto worldCamera's near plane at the same spot of the screen. Zero when a
    // camera is missing.
    static engine::Vector3 GetUIPointToWorld(const engine::Camera* worldCamera, const engine::Camera* uiCamera,
                                             engine::Vector3 vUiPos, engine::Vector3 vUIPosRevision);

    // Angle from fwd to targetDir over the full circle about z, degrees in [0, 360).
    static float ContAngle(engine::Vector3 fwd, engine::Vector3 targetDir);
    // Which side of fwd targetDir lies on around up: 1, -1, or 0 when parallel.
    static std::int32_t AngleDir(engine::Vector3 fwd, engine::Vector3 targetDir, engine::Vector3 up);
    // Inside the cone of half-angle fAngle degrees along rot's forward.
    static bool IsSightDetect(engine::Vector3 posCur, engine::Quaternion rot, engine::Vector3 posTarget,
                              float fAngle);

    struct Color32 {
        std::uint8_t r = 0, g = 0, b = 0, a = 255;
    };
    // "RRGGBB", upper case, no alpha.
    static std::string colorToHex(Color32 color);
    // "RRGGBB" or "RRGGBBAA", "0x" and "#" removed first. Throws std::invalid_argument
    // for fewer than six characters or a pair that is not hexadecimal.
    static engine::Color hexToColor(std::string_view hex);

    static double GetTimeSpanSeconds(std::chrono::system_clock::time_point _beginTime);
};
