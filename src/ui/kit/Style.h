#pragma once
// The one style table every screen is built from: the play screen, the menus, the shops and
// the advert view. Screens are laid out on the 720 x 1280 portrait reference.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace ui_kit {

// 0xRRGGBB authoring, the way the palette was picked.
constexpr engine::Color Rgb(std::uint32_t rgb, float alpha = 1.0f) {
    engine::Color c = engine::Color::fromBytes(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                                               static_cast<int>(rgb & 0xFF));
    c.a = alpha;
    return c;
}

constexpr engine::Color WithAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}

// The palette: night-blue panels, warm gold for money, cyan for turbo.
inline constexpr engine::Color kPanel = Rgb(0x14203A, 0.72f);
inline constexpr engine::Color kPanelSolid = Rgb(0x1B2A4A);
inline constexpr engine::Color kPanelLight = Rgb(0x2A3D66);  // the menu's rows
inline constexpr engine::Color kPanelInset = Rgb(0x0F182C);
inline constexpr engine::Color kNight = Rgb(0x0B1020);
inline constexpr engine::Color kWhite = Rgb(0xFFFFFF);
inline constexpr engine::Color kBlack = Rgb(0x000000);
inline constexpr engine::Color kSoftText = Rgb(0xC9D3EA);  // captions that should not shout
inline constexpr engine::Color kCoinMark = Rgb(0xB8860B);
inline constexpr engine::Color kGold = Rgb(0xFFC928);
inline constexpr engine::Color kTurbo = Rgb(0x29E3FF);
inline constexpr engine::Color kTurboBack = Rgb(0x0C1526, 0.8f);
inline constexpr engine::Color kAccent = Rgb(0xFF5A5F);
inline constexpr engine::Color kGreen = Rgb(0x2EC27E);
inline constexpr engine::Color kSlate = Rgb(0x5C6B8A);  // quiet buttons: cancel, leave, steppers
inline constexpr engine::Color kOutline = Rgb(0x0B1020, 0.9f);
inline constexpr engine::Color kFocus = Rgb(0xFFE082);
// Behind a dialog: dark enough to set the card apart, light enough to show where the player is.
inline constexpr engine::Color kDialogDim = Rgb(0x05080F, 0.65f);
inline constexpr engine::Color kPromptPill = Rgb(0x0B1020, 0.85f);

inline constexpr engine::Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
    kRight{1, 0.5f};
inline constexpr engine::Vector2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// Smallest sizes a label may shrink to and still be read at a glance while driving.
inline constexpr int kMinCaption = 18;
inline constexpr int kMinButton = 22;
inline constexpr int kMinTitle = 36;

// A dialog card: its corners, and its title's size and place under the top edge.
inline constexpr int kCardRadius = 40;
inline constexpr int kDialogTitleSize = 58;
inline constexpr float kDialogTitleY = -42;
inline constexpr float kLabelOutline = 3.0f;
// The focus frame around the button keys and pads would press.
inline constexpr float kFocusMargin = 7.0f;

// A dialog that spends gold takes no press for this long after it opens (real seconds).
inline constexpr float kGoldDialogLockSeconds = 0.5f;

}  // namespace ui_kit
