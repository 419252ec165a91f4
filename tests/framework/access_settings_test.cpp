/*
 * Checks that access settings are clamped, stored through engine::Preferences and read back, and
 * that the desktop's reduced motion wish feeds into them. The fixture tests share process-wide
 * state (config folder, loaded preferences, motion override), which SetUp puts at known values and
 * TearDown releases. Values go in through Apply or a raw preference key and come back through
 * Current. The DesktopMotion tests need no fixture and read GTK settings, first as text and then
 * from a file.
 */
#include "framework/AccessSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"

namespace {

class AccessSettingsTest : public ::testing::Test {
protected:
    // ctest runs each test as a process of its own, side by side: one folder each.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tl_access_settings_" + std::to_string(::getpid()));
    // The reload has to follow SetConfigDir, or the test would start with preferences from the
    // previous folder. The override of false keeps the host desktop's own setting out of the
    // results.
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetConfigDir(dir);
        engine::Preferences::Reload();
        engine::Application::SetDesktopReducedMotionOverride(false);
    }
    void TearDown() override {
        engine::Application::SetDesktopReducedMotionOverride(std::nullopt);
        engine::Application::SetConfigDir({});
        engine::Preferences::Reload();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(AccessSettingsTest, OutOfRangeValuesAreClampedToTheSteps) {
    struct Case {
        // One input feeds both clamps: 1.6 is above the speed range and ends at 1.0, but lies
        // within the text range and goes to 1.5. Speed goes to the nearer tenth, so 0.74 gives 0.7
        // and 0.76 gives 0.8. Not-a-number reads as 1.0 in both.
        float in, speed, text;
    } cases[] = {{0.1f, 0.5f, 1.0f},
                 {0.74f, 0.7f, 1.0f},
                 {0.76f, 0.8f, 1.0f},
                 {3.0f, 1.0f, 2.0f},
                 {1.6f, 1.0f, 1.5f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(AccessSettings::ClampSpeed(c.in), c.speed, 1e-5) << c.in;
        EXPECT_NEAR(AccessSettings::ClampTextScale(c.in), c.text, 1e-5) << c.in;
    }
}

TEST_F(AccessSettingsTest, StoredAndReadBackAfterARestart) {
    AccessSettings s;
    s.speed = 0.6f;
    s.palette = AccessSettings::Palette::tritanopia;
    s.highContrast = true;
    s.textScale = 2.0f;
    s.reducedMotion = true;
    s.leftHanded = true;
    const auto before = AccessSettings::revision();
    AccessSettings::Apply(s);
    EXPECT_NE(AccessSettings::revision(), before);
    engine::Preferences::Reload();
    const AccessSettings back = AccessSettings::Current();
    EXPECT_NEAR(back.speed, 0.6f, 1e-5);
    EXPECT_EQ(back.palette, AccessSettings::Palette::tritanopia);
    EXPECT_TRUE(back.highContrast && back.reducedMotion && back.leftHanded);
    EXPECT_FLOAT_EQ(back.textScale, 2.0f);
}

TEST_F(AccessSettingsTest, HandEditedValuesReadClamped) {
    engine::Preferences::SetFloat(AccessSettings::kKeySpeed, 0.05f);
    // An unknown palette number falls back to normal, while the two floats move to the nearest
    // limit.
    engine::Preferences::SetInt(AccessSettings::kKeyPalette, 9);
    engine::Preferences::SetFloat(AccessSettings::kKeyTextScale, 40.0f);
    const AccessSettings s = AccessSettings::Current();
    EXPECT_FLOAT_EQ(s.speed, 0.5f);
    EXPECT_EQ(s.palette, AccessSettings::Palette::normal);
    EXPECT_FLOAT_EQ(s.textScale, 2.0f);
}

TEST_F(AccessSettingsTest, ReducedMotionFollowsTheDesktopUntilChosen) {
    engine::Application::SetDesktopReducedMotionOverride(true);
    EXPECT_TRUE(AccessSettings::Current().reducedMotion);
    AccessSettings s = AccessSettings::Current();
    s.reducedMotion = false;
    // Apply turns the inherited value into a stored choice, so false wins although the override
    // still says true.
    AccessSettings::Apply(s);
    EXPECT_FALSE(AccessSettings::Current().reducedMotion);
}

TEST(DesktopMotion, GtkSettingsAreRead) {
    using engine::Application;
    EXPECT_EQ(Application::ReducedMotionFromGtkSettings("[Settings]\ngtk-enable-animations = false\n"), true);
    EXPECT_EQ(Application::ReducedMotionFromGtkSettings("[Settings]\ngtk-enable-animations=1\n"), false);
    EXPECT_EQ(Application::ReducedMotionFromGtkSettings("[Settings]\ngtk-theme-name=Adwaita\n"), std::nullopt);
    EXPECT_EQ(Application::ReducedMotionFromGtkSettings("gtk-enable-animations-extra=false\n"), std::nullopt);
}

TEST(DesktopMotion, ReadFromTheUsersConfigFolder) {
    const auto home = std::filesystem::temp_directory_path() / ("tl_desktop_motion_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "gtk-3.0");
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(home / "gtk-3.0/settings.ini") << "[Settings]\ngtk-enable-animations=false\n";
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // A later setenv may invalidate the pointer from getenv, so the text is copied; afterwards old
    // only tells unset from empty.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    EXPECT_TRUE(engine::Application::desktopPrefersReducedMotion());
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(home);
}

}  // namespace
