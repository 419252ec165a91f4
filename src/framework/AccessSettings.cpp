/*
 * Reads and writes the accessibility choices through the preference store, with the same clamping
 * in both directions. Current builds the whole set from the store on each call, so no copy is
 * cached here. Apply writes every key and saves before it raises the revision, so a screen that
 * sees the counter move finds the new values in place.
 */
#include "framework/AccessSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"

namespace {

std::uint32_t g_revision = 0;

// Snaps to the nearest step inside [lo, hi]; NaN (a damaged file) reads as the default.
float Snap(float v, float lo, float hi, float step, float fallback) {
    // Infinities take the default too, not the nearest limit.
    if (!std::isfinite(v)) return fallback;
    v = std::clamp(v, lo, hi);
    // Steps are counted from lo: a text scale of 1.3 gives round(0.3 / 0.25) = 1 step, so 1.25.
    return lo + std::round((v - lo) / step) * step;
}

}  // namespace

float AccessSettings::ClampSpeed(float v) { return Snap(v, kMinSpeed, kMaxSpeed, kSpeedStep, 1.0f); }
float AccessSettings::ClampTextScale(float v) { return Snap(v, kMinTextScale, kMaxTextScale, kTextScaleStep, 1.0f); }

AccessSettings AccessSettings::Clamped(AccessSettings s) {
    s.speed = ClampSpeed(s.speed);
    s.textScale = ClampTextScale(s.textScale);
    const auto p = static_cast<std::int32_t>(s.palette);
    // Current casts the stored number to the enum unchecked; this is where a number outside 0 to 3
    // becomes normal.
    if (p < 0 || p > 3) s.palette = Palette::normal;
    return s;
}

AccessSettings AccessSettings::Current() {
    using engine::Preferences;
    // Read during play (a knocked monster, a turbo): the keys are made once, not per read.
    static const std::string speed(kKeySpeed), palette(kKeyPalette), highContrast(kKeyHighContrast),
        textScale(kKeyTextScale), reducedMotion(kKeyReducedMotion), leftHanded(kKeyLeftHanded);
    AccessSettings s;
    s.speed = Preferences::GetFloat(speed, 1.0f);
    s.palette = static_cast<Palette>(Preferences::GetInt(palette, 0));
    s.highContrast = Preferences::GetInt(highContrast, 0) != 0;
    s.textScale = Preferences::GetFloat(textScale, 1.0f);
    // Only a fallback: once Apply has stored a choice, the desktop's preference no longer counts.
    const int motionDefault = engine::Application::desktopPrefersReducedMotion() ? 1 : 0;
    s.reducedMotion = Preferences::GetInt(reducedMotion, motionDefault) != 0;
    s.leftHanded = Preferences::GetInt(leftHanded, 0) != 0;
    return Clamped(s);
}

void AccessSettings::Apply(const AccessSettings& settings) {
    using engine::Preferences;
    const AccessSettings s = Clamped(settings);
    Preferences::SetFloat(kKeySpeed, s.speed);
    Preferences::SetInt(kKeyPalette, static_cast<int>(s.palette));
    Preferences::SetInt(kKeyHighContrast, s.highContrast ? 1 : 0);
    Preferences::SetFloat(kKeyTextScale, s.textScale);
    Preferences::SetInt(kKeyReducedMotion, s.reducedMotion ? 1 : 0);
    Preferences::SetInt(kKeyLeftHanded, s.leftHanded ? 1 : 0);
    Preferences::Save();
    ++g_revision;
}

std::uint32_t AccessSettings::revision() { return g_revision; }
