#pragma once
// Building blocks for the menu screens authored in code: rect nodes, tinted images, labels and
// buttons on the 720 x 1280 portrait reference, with the menu palette.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Color.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace scene::menu_ui {

namespace anchor {
constexpr engine::Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f};
constexpr engine::Vector2 kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr engine::Vector2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace anchor

std::shared_ptr<engine::Sprite> Rounded(int w, int h, int r);
std::shared_ptr<engine::Sprite> Disc();
std::shared_ptr<engine::Sprite> RingSprite();
std::shared_ptr<engine::Sprite> Icon(engine::Sprite::Icon i);

engine::GameObject* Node(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size);
engine::Image* Img(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                   engine::Vector2 size, std::shared_ptr<engine::Sprite> sprite, engine::Color color);
// One line, bold, outlined, not a pointer target.
engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                    engine::Vector2 size, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor align);
// Makes the image a button face: it takes the pointer and shows the press.
engine::Button* MakeButton(engine::Image* face);

}  // namespace scene::menu_ui
