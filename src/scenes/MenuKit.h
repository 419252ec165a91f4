#pragma once
// Building blocks of the menu screens authored in code: panels, labels that take their text
// from the string table and shrink to fit, buttons with an icon and a caption, and the card
// every small dialog of the menu sits on.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Color.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Sprite.h"
#include "scenes/UiKit.h"

namespace engine {
class Button;
class FocusScope;
class Image;
class Text;
}  // namespace engine

namespace menu_kit {

// The play screen's palette and anchors, and the lighter panel the menu's rows sit on.
using scene::ui::kAccent;
using scene::ui::kGold;
using scene::ui::kGreen;
using scene::ui::kOutline;
using scene::ui::kPanel;
using scene::ui::kPanelSolid;
using scene::ui::kWhite;
inline const engine::Color kMuted = scene::ui::kSlate;
inline const engine::Color kPanelLight = scene::Hex("#2A3D66");

using scene::ui::kBottom;
using scene::ui::kCenter;
using scene::ui::kLeft;
using scene::ui::kRight;
using scene::ui::kTop;
using scene::ui::kTopLeft;
using scene::ui::kTopRight;

// Smallest sizes a label may shrink to and still read well.
constexpr int kMinCaption = 18;
constexpr int kMinButton = 22;
constexpr int kMinTitle = 34;

using scene::ui::Disc;
using scene::ui::Icon;
using scene::ui::Img;
using scene::ui::Node;
using scene::ui::Rounded;

engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                     engine::Vector2 size, engine::Color color, int radius);
using scene::ui::Label;
// A table text, one line, shrunk (never below minSize) until it fits its box.
using scene::ui::TableLabel;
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
// A round icon-only button.
ButtonParts RoundButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 pos, float diameter, engine::Color color, engine::Sprite::Icon icon);

// Keyboard and gamepad play of what hangs under `root`: a focus scope with its highlight
// frame, the frame a last child of root so it draws over the buttons. Returns the scope.
engine::FocusScope* Focusable(engine::GameObject* root);

// A dialog root stretched over the screen (a dim that swallows presses meant for what lies
// under it) holding a centred card with a title; the root starts closed. Returns the card.
engine::GameObject* DialogCard(engine::Transform* canvas, const std::string& name, std::int32_t titleId,
                               engine::Vector2 size);
// The root a DialogCard hangs from.
engine::GameObject* DialogRoot(engine::GameObject* card);

// The full-screen black fade every scene starts under; returns its object (holding a UIFade).
engine::GameObject* Fade(engine::Transform* canvas);

}  // namespace menu_kit
