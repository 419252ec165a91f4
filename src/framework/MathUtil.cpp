#include "framework/MathUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

using engine::Vector3;

namespace {

// Fills the buffer from its end, putting a comma before each further group of three: 1234567 is
// laid down as 765, 432 and 1, giving "1,234,567". The longest result is 19 digits, 6 commas and a
// sign, 26 characters, so the buffer suffices. The loop body runs once even for zero, which gives
// "0".
std::string GroupDigits(std::int64_t v) {
    // Magnitude in unsigned arithmetic, so the most negative amount keeps its digits.
    const bool negative = v < 0;
    std::uint64_t mag = negative ? (~static_cast<std::uint64_t>(v) + 1u) : static_cast<std::uint64_t>(v);
    char buf[32];
    int pos = static_cast<int>(sizeof buf);
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) buf[--pos] = ',';
        buf[--pos] = static_cast<char>('0' + mag % 10u);
        mag /= 10u;
        ++digits;
    } while (mag != 0u);
    if (negative) buf[--pos] = '-';
    return std::string(buf + pos, sizeof buf - static_cast<std::size_t>(pos));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A two-character hex byte; white space around the digits is allowed, as in " f".
std::uint8_t ParseHexPair(std::string_view pair) {
    std::size_t b = 0, e = pair.size();
    while (b < e && std::isspace(static_cast<unsigned char>(pair[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(pair[e - 1]))) --e;
    if (b == e) throw std::invalid_argument("hex colour: empty pair");
    int value = 0;
    for (std::size_t i = b; i < e; ++i) {
        const int d = HexDigit(pair[i]);
        if (d < 0) throw std::invalid_argument("hex colour: not a hex digit");
        // The callers pass two characters, so the value is at most 15 * 16 + 15 = 255 and fits the
        // byte.
        value = value * 16 + d;
    }
    return static_cast<std::uint8_t>(value);
}

void RemoveAll(std::string& s, std::string_view what) {
    for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p)) s.erase(p, what.size());
}

// The point of the camera's near plane seen at viewport position (vp.x, vp.y).
Vector3 NearPlanePoint(const engine::Camera& cam, Vector3 vp) {
    const float halfH = std::tan(cam.viewFieldOfView() * 0.5f * engine::Mathf::Deg2Rad) * cam.nearClipPlane();
    const float halfW = halfH * cam.aspect();
    return cam.transform()->TransformPoint({(vp.x * 2.0f - 1.0f) * halfW, (vp.y * 2.0f - 1.0f) * halfH, cam.nearClipPlane()});
}

}  // namespace

Vector3 MathUtil::GetWorldToUIPoint(const engine::Camera* worldCamera, const engine::Camera* uiCamera,
                                    Vector3 vWorldPos, Vector3 vUIPosRevision) {
    if (!worldCamera || !uiCamera) return Vector3::zero();
    const Vector3 o = NearPlanePoint(*uiCamera, worldCamera->WorldToViewportPoint(vWorldPos));
    // The revision shifts x and y but replaces z outright.
    return {o.x + vUIPosRevision.x, o.y + vUIPosRevision.y, vUIPosRevision.z};
}

Vector3 MathUtil::GetUIPointToWorld(const engine::Camera* worldCamera, const engine::Camera* uiCamera, Vector3 vUiPos,
                                    Vector3 vUIPosRevision) {
    if (!worldCamera || !uiCamera) return Vector3::zero();
    // Back onto the UI camera's near plane (a UI camera looks along +z, so the plane has one z).
    const float planeZ = uiCamera->transform()->TransformPoint({0.0f, 0.0f, uiCamera->nearClipPlane()}).z;
    // Takes the x and y shift of GetWorldToUIPoint off again; the z of vUiPos plays no part.
    const Vector3 onUi{vUiPos.x - vUIPosRevision.x, vUiPos.y - vUIPosRevision.y, planeZ};
    return NearPlanePoint(*worldCamera, uiCamera->WorldToViewportPoint(onUi));
}

std::string MathUtil::GetGoldString(std::int32_t _iGold) {
    return GroupDigits(_iGold);
}
std::string MathUtil::GetGoldString(std::int64_t _iGold) {
    return GroupDigits(_iGold);
}

std::int32_t MathUtil::GetRandomRate(std::span<const std::int32_t> _list) {
    return GetRandomRate(_list, engine::Random::Source());
}

std::int32_t MathUtil::GetRandomRate(std::span<const std::int32_t> _list, engine::RandomSource& _random) {
    std::int64_t sum = 0;
    for (std::int32_t w : _list) sum += w;
    const int upper = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
    const std::int64_t r = upper > 0 ? _random.Range(0, upper) : 0;
    std::int64_t running = 0;
    for (std::size_t i = 0; i < _list.size(); ++i) {
        running += _list[i];
        if (r < running) return static_cast<std::int32_t>(i);
    }
    return 0;
}

std::int32_t MathUtil::ChooseItem(std::span<const float> _items) {
    float sum = 0.0f;
    for (float w : _items) sum += w;
    float r = sum * engine::Random::value();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        // With weights 1 and 3 and a random value of 0.5, r starts at 2, drops to 1 after the
        // first item and falls inside the second.
        if (r < _items[i]) return static_cast<std::int32_t>(i);
        r -= _items[i];
    }
    // The last item catches a draw that no weight took, as rounding can cause; an empty list gives
    // -1.
    return static_cast<std::int32_t>(_items.size()) - 1;
}

std::int32_t MathUtil::GetDay(std::int32_t _time) {
    return _time / 86400;
}
std::int32_t MathUtil::GetHour(std::int32_t _time) {
    // Total hours, not the hour of the day: 90000 seconds are day 1 and hour 25. Minutes and
    // seconds do wrap, so 3725 gives 2 and 5.
    return _time / 3600;
}
std::int32_t MathUtil::GetMinute(std::int32_t _time) {
    return (_time % 3600) / 60;
}
std::int32_t MathUtil::GetSecond(std::int32_t _time) {
    return (_time % 3600) % 60;
}

float MathUtil::GetDistance(Vector3 _pos1, Vector3 _pos2) {
    return Vector3::Distance({_pos1.x, 0.0f, _pos1.z}, {_pos2.x, 0.0f, _pos2.z});
}

float MathUtil::GetDistanceXZ(Vector3 _pos1, Vector3 _pos2) {
    const float dx = _pos1.x - _pos2.x;
    const float dz = _pos1.z - _pos2.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vector3 MathUtil::GetDirection(Vector3 _pos1, Vector3 _pos2) {
    // Points from _pos2 towards _pos1, flattened to the ground and not normalised.
    return {_pos1.x - _pos2.x, 0.0f, _pos1.z - _pos2.z};
}

bool MathUtil::IsInsideDistance(Vector3 posCur, Vector3 posTarget, float fRadius) {
    // Height counts here, unlike in the two distance methods, and a point exactly on the radius is
    // inside.
    return (posCur - posTarget).magnitude() <= fRadius;
}

Vector3 MathUtil::GetBezier3(Vector3 p1, Vector3 p2, Vector3 p3, float mu) {
    // The three weights add up to 1; at mu = 0.5 they are 0.25, 0.5 and 0.25. The curve starts at
    // p1, ends at p3 and is only pulled towards p2.
    const float a = (1.0f - mu) * (1.0f - mu);
    const float b = 2.0f * (1.0f - mu) * mu;
    const float c = mu * mu;
    return {a * p1.x + b * p2.x + c * p3.x, a * p1.y + b * p2.y + c * p3.y, a * p1.z + b * p2.z + c * p3.z};
}

Vector3 MathUtil::GetBezier4(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float mu) {
    const float n = 1.0f - mu;
    const float a = n * n * n;
    const float b = 3.0f * mu * n * n;
    const float c = 3.0f * mu * mu * n;
    const float d = mu * mu * mu;
    return p1 * a + p2 * b + p3 * c + p4 * d;
}

Vector3 MathUtil::GetCatmullRomSpline(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape how it bends, so
    // chained segments share their points.
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

float MathUtil::ContAngle(Vector3 fwd, Vector3 targetDir) {
    float a = Vector3::Angle(fwd, targetDir);
    // Angle stops at 180, so the turning side about +z widens it to a full circle: from up (0,1,0)
    // to right (1,0,0) the cross product points along -z and 90 becomes 270.
    if (AngleDir(fwd, targetDir, Vector3::forward()) == -1) {
        a = 360.0f - a;
        // A hair's breadth to the negative side would read as nearly 360; this folds it back to
        // about 0.
        if (a > 359.9999f) a -= 360.0f;
    }
    return a;
}

std::int32_t MathUtil::AngleDir(Vector3 fwd, Vector3 targetDir, Vector3 up) {
    const float s = Vector3::Dot(Vector3::Cross(fwd, targetDir), up);
    if (s > 0.0f) return 1;
    if (s < 0.0f) return -1;
    // Also the answer for parallel or opposite vectors, whose cross product is zero.
    return 0;
}

bool MathUtil::IsSightDetect(Vector3 posCur, engine::Quaternion rot, Vector3 posTarget, float fAngle) {
    const Vector3 fwd = (rot * Vector3::forward()).normalized();
    const Vector3 to = (posTarget - posCur).normalized();
    // fAngle is measured from the forward axis to either side, so 45 covers a cone 90 degrees
    // wide; the edge itself is outside.
    return Vector3::Angle(fwd, to) < fAngle;
}

std::string MathUtil::colorToHex(Color32 color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : {color.r, color.g, color.b}) {
        // High half first: 171 becomes "AB". Alpha is not written.
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return out;
}

engine::Color MathUtil::hexToColor(std::string_view hex) {
    std::string s(hex);
    // Markers go before the length check, so only the digits count towards the six.
    RemoveAll(s, "0x");
    RemoveAll(s, "#");
    if (s.size() < 6) throw std::invalid_argument("hex colour: fewer than six characters");
    const std::string_view v(s);
    const std::uint8_t r = ParseHexPair(v.substr(0, 2));
    const std::uint8_t g = ParseHexPair(v.substr(2, 2));
    const std::uint8_t b = ParseHexPair(v.substr(4, 2));
    // Alpha is read only at exactly eight characters; any other length is opaque and the
    // characters after the sixth are ignored.
    const std::uint8_t a = s.size() == 8 ? ParseHexPair(v.substr(6, 2)) : 255;
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

double MathUtil::GetTimeSpanSeconds(std::chrono::system_clock::time_point _beginTime) {
    // Measured on the wall clock, so a begin time in the future gives a negative result.
    return std::chrono::duration<double>(std::chrono::system_clock::now() - _beginTime).count();
}
