#pragma once
// Building blocks of the screens authored in code: the palette, the drawn sprites, and
// labels, buttons and dialog cards laid out on the 720 x 1280 portrait reference.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/InputBindings.h"
#include "engine/math/Vector2.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/text/TextLayout.h"
#include "scenes/SceneVisuals.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UIReadingLayout;

namespace scene::ui {

// The palette: night-blue panels, warm gold for money, cyan for turbo.
inline const engine::Color kPanel = Hex("#14203A", 0.72f);
inline const engine::Color kPanelSolid = Hex("#1B2A4A");
inline const engine::Color kPanelInset = Hex("#0F182C");
inline const engine::Color kWhite = Hex("#FFFFFF");
inline const engine::Color kGold = Hex("#FFC928");
inline const engine::Color kTurbo = Hex("#29E3FF");
inline const engine::Color kTurboBack = Hex("#0C1526", 0.8f);
inline const engine::Color kAccent = Hex("#FF5A5F");
inline const engine::Color kGreen = Hex("#2EC27E");
inline const engine::Color kSlate = Hex("#5C6B8A");
inline const engine::Color kOutline = Hex("#0B1020", 0.9f);
inline const engine::Color kFocus = Hex("#FFE082");

inline constexpr engine::Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
    kRight{1, 0.5f};
inline constexpr engine::Vector2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// A dialog that spends gold takes no press for this long after it opens (real seconds).
inline constexpr float kGoldDialogLockSeconds = 0.5f;

// Smallest sizes a label may shrink to and still be read at a glance while driving.
inline constexpr int kMinCaption = 16;
inline constexpr int kMinButton = 20;
inline constexpr int kMinTitle = 36;

std::shared_ptr<engine::Sprite> Rounded(int w, int h, int r);
std::shared_ptr<engine::Sprite> Disc();
std::shared_ptr<engine::Sprite> RingSprite();
// Diagonal stripes on clear, a pattern to lay over a fill.
std::shared_ptr<engine::Sprite> StripeSprite();
std::shared_ptr<engine::Sprite> Icon(engine::Sprite::Icon i);

engine::GameObject* Node(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size);
engine::Image* Img(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                   engine::Vector2 size, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                   bool raycast = false);
engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                    engine::Vector2 size, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor align, bool bold = true);
// A label that shows string-table text `textId` (through UIShowText) and shrinks, not below
// `minSize`, when the translation runs longer than the box.
engine::Text* TableLabel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size, std::int32_t textId, int fontSize, int minSize,
                         engine::Color color, engine::TextAnchor align, bool bold = true);

engine::Button* MakeButton(engine::Image* face);
// A round face with a ring and an icon, to carry a button.
engine::Image* RoundFace(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 pos, float diameter, engine::Color back, engine::Sprite::Icon icon);
// A round button with an icon; returns the button and its background image.
std::pair<engine::Button*, engine::Image*> RoundButton(engine::Transform* parent, const std::string& name,
                                                       engine::Vector2 anchor, engine::Vector2 pos, float diameter,
                                                       engine::Color back, engine::Sprite::Icon icon);

// Wide enough for two buttons whose labels are the longer translations.
inline constexpr float kCardWidth = 640;
inline constexpr float kCardButtonWidth = 280;
inline constexpr float kCardButtonHeight = 96;
inline constexpr float kCardButtonX = 150;

// Full-screen dim and a centred card with a title; returns the card. The dialog's root (the
// card's parent) starts closed and carries a FocusScope with a highlight frame for keys and pads.
engine::GameObject* DialogCard(engine::Transform* canvas, const std::string& name, std::int32_t titleId, float height,
                               float y = 40);
// A card button: icon at the left, table text in the rest.
engine::Button* CardButton(engine::Transform* card, const std::string& name, engine::Vector2 pos, std::int32_t textId,
                           engine::Color color, engine::Sprite::Icon icon, float width = kCardButtonWidth);
engine::Text* ButtonLabel(engine::Button* b);
// Where a card button and its label stand at double text size: taller, and as wide as given.
inline constexpr float kCardButtonLargeHeight = 124;
// `labelRoom` keeps that much of the button's right end free of the label, for its key prompt.
void LargeCardButton(UIReadingLayout& layout, engine::Button* b, engine::Vector2 position, float width,
                     float labelRoom = 0);
// A dialog card at double text size: its height, and a taller title box where nothing sits
// right under the title.
void LargeCard(UIReadingLayout& layout, engine::GameObject* card, float height, bool tallerTitle = true);
// The key bound to `action`, named on a dark pill placed like any box under `parent`, kept
// current as the bindings and the device change; with large text `layout` moves it to
// `largePosition` at `largeSize`. Returns the pill.
struct PromptPlace {
    engine::Vector2 position, size;
};
engine::RectTransform* KeyPrompt(engine::Transform* parent, engine::Vector2 anchor, PromptPlace normal,
                                 PromptPlace large, engine::Action action, UIReadingLayout& layout);
// Room a card button's prompt takes at double size: the pill, inset from the button's end.
inline constexpr PromptPlace kCardPromptLarge{{-14, -(kCardButtonLargeHeight - 64) / 2}, {120, 64}};
inline constexpr float kCardPromptRoom = 14 + 120 + 8;
// A card button's prompt: a badge just above it near its right end, clear of the focus frame
// (`kCardPromptAbove` of room), and with large text inside the button at that end, where the label
// leaves room for it (`kCardPromptRoom`).
inline constexpr float kCardPromptAbove = 10 + 40 + 10;
engine::RectTransform* CardKeyPrompt(engine::Button* b, engine::Action action, UIReadingLayout& layout);
// Labels side by side read as a set only at one size: all take the smallest that fitted.
void SameSize(std::initializer_list<engine::Text*> labels);

}  // namespace scene::ui
