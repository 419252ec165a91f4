#pragma once
// The player's accessibility choices, kept in the preference store so the menus, the play
// screen and the road all read one truth. Every value is clamped on the way in and on the way
// out, so a hand-edited preference file cannot push the game outside what it was laid out for.
//
// Changes apply at once: Apply() stores, saves and bumps revision(); whatever shows a setting
// compares the revision it last applied each frame and re-applies when it moved.
#include <cstdint>

struct AccessSettings {
    static constexpr const char* kKeySpeed = "access_speed";
    static constexpr const char* kKeyPalette = "access_palette";
    static constexpr const char* kKeyHighContrast = "access_high_contrast";
    static constexpr const char* kKeyTextScale = "access_text_scale";
    static constexpr const char* kKeyReducedMotion = "access_reduced_motion";
    static constexpr const char* kKeyLeftHanded = "access_left_handed";

    enum class Palette : std::int32_t { normal = 0, protanopia = 1, deuteranopia = 2, tritanopia = 3 };

    static constexpr float kMinSpeed = 0.5f;
    static constexpr float kMaxSpeed = 1.0f;
    static constexpr float kSpeedStep = 0.1f;
    static constexpr float kMinTextScale = 1.0f;
    static constexpr float kMaxTextScale = 2.0f;
    static constexpr float kTextScaleStep = 0.25f;

    float speed = 1.0f;             // share of the game's own time, in tenths
    Palette palette = Palette::normal;
    bool highContrast = false;
    float textScale = 1.0f;         // every label's size is multiplied by it
    bool reducedMotion = false;     // default follows the desktop, when it says
    bool leftHanded = false;        // missile and steering swap sides

    bool operator==(const AccessSettings&) const = default;

    // What the store holds now (a key never written reads as its default).
    static AccessSettings Current();
    // Clamps, stores, saves the preference file and bumps the revision.
    static void Apply(const AccessSettings& settings);
    static std::uint32_t revision();

    static AccessSettings Clamped(AccessSettings s);
    static float ClampSpeed(float v);
    static float ClampTextScale(float v);
};
