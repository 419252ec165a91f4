#pragma once
// The kit's widgets that take their words from the string table: table labels, card and
// caption buttons, dialog cards with a title, key prompts, and their places at double text size.
// The style and the plain widgets under them are in ui/kit.
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/InputBindings.h"
#include "engine/math/Vector2.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/text/TextLayout.h"
#include "ui/kit/Widgets.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UIReadingLayout;

namespace scene::ui {

using namespace ::ui_kit;

// A label that shows string-table text `textId` (through UIShowText) and shrinks, not below
// `minSize`, when the translation runs longer than the box.
engine::Text* TableLabel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size, std::int32_t textId, int fontSize, int minSize,
                         engine::Color color, engine::TextAnchor align, bool bold = true);
// Gives a label made elsewhere (wrapped, say) its table text through a UIShowText.
void ShowTableText(engine::Text* label, std::int32_t textId, int minSize);
// Shrinks a label already made until its text fits.
void Fit(engine::Text* label, int minSize);

// A rounded button with an optional icon left of a table caption.
struct ButtonParts {
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Text* caption = nullptr;
};
ButtonParts CaptionButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 pos, engine::Vector2 size, std::int32_t textId, engine::Color color,
                          std::optional<engine::Sprite::Icon> icon, int fontSize = 34);

// Wide enough for two buttons whose labels are the longer translations.
inline constexpr float kCardWidth = 640;
inline constexpr float kCardButtonWidth = 280;
inline constexpr float kCardButtonHeight = 96;
inline constexpr float kCardButtonX = 150;

// Full-screen dim and a centred card with a title; returns the card. The dialog's root (the
// card's parent) starts closed and carries a FocusScope with a highlight frame for keys and pads.
engine::GameObject* DialogCard(engine::Transform* canvas, const std::string& name, std::int32_t titleId, float height,
                               float y = 40);
// The same card at any size, its focus left to the caller (`Focusable`) once its buttons are made.
engine::GameObject* DialogCard(engine::Transform* canvas, const std::string& name, std::int32_t titleId,
                               engine::Vector2 size);
// The full-screen black fade every scene starts under; returns its object (holding a UIFade).
engine::GameObject* Fade(engine::Transform* canvas);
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
}  // namespace scene::ui
