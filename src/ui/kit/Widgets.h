#pragma once
// The widgets every screen is built from, in the style table's look: panels, labels, round
// and rounded buttons, the focus frame and the dim a dialog card sits on.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Sprite.h"
#include "ui/kit/Style.h"

namespace engine {
class Button;
class FocusScope;
class Image;
class Text;
}  // namespace engine

namespace ui_kit {

// Sprites are drawn once per shape and shared.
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
// A rounded panel of its own size.
engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                     engine::Vector2 size, engine::Color color, int radius);
engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                    engine::Vector2 size, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor align, bool bold = true);

engine::Button* MakeButton(engine::Image* face);
// A round face with a ring and an icon, to carry a button.
engine::Image* RoundFace(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 pos, float diameter, engine::Color back, engine::Sprite::Icon icon);
struct RoundParts {
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
};
RoundParts RoundButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                       float diameter, engine::Color back, engine::Sprite::Icon icon);

// Keyboard and gamepad play of what hangs under `root`: a focus scope with its highlight frame,
// made a last child of root so it draws over the buttons. Returns the scope.
engine::FocusScope* Focusable(engine::GameObject* root);
// A dialog's root stretched over the screen, dimmed so it swallows presses meant for what lies
// under it, holding a centred card; the root starts closed. Returns the card.
engine::GameObject* DimmedCard(engine::Transform* parent, const std::string& name, engine::Vector2 cardPos,
                               engine::Vector2 cardSize);
// The root a dimmed card hangs from.
engine::GameObject* DialogRoot(engine::GameObject* card);

// Labels side by side read as a set only at one size: all take the smallest that fitted.
void SameSize(std::initializer_list<engine::Text*> labels);

}  // namespace ui_kit
