/*
 * Provides small factories for sprites, images, labels and buttons. Sprites are made on first use
 * and then shared, while Img and Label both go through Node, which creates and places the object.
 * Images and labels ignore presses until MakeButton turns a face into a target.
 */
#include "scenes/MenuWidgets.h"

#include <map>
#include <tuple>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scene::menu_ui {

using engine::Sprite;

std::shared_ptr<Sprite> Rounded(int w, int h, int r) {
    // Kept for the whole run and keyed by width, height and radius, so equal panels share one
    // sprite. A change made to a returned sprite would show in all of them.
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Sprite>> cache;
    auto& s = cache[{w, h, r}];
    if (!s) s = Sprite::RoundedRect(w, h, r);
    return s;
}

std::shared_ptr<Sprite> Disc() {
    static auto s = Sprite::Circle(256);
    return s;
}

std::shared_ptr<Sprite> RingSprite() {
    static auto s = Sprite::Ring(256, 18);
    return s;
}

std::shared_ptr<Sprite> Icon(Sprite::Icon i) {
    static std::map<Sprite::Icon, std::shared_ptr<Sprite>> cache;
    // The lookup inserts an empty pointer for a new icon, which the next line fills.
    auto& s = cache[i];
    if (!s) s = Sprite::MakeIcon(i, 128);
    return s;
}

engine::GameObject* Node(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
    return go;
}

engine::Image* Img(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                   engine::Vector2 size, std::shared_ptr<Sprite> sprite, engine::Color color) {
    auto* img = Node(parent, name, anchor, pos, size)->AddComponent<engine::Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    // Off by default, so decoration lying over a button does not catch its presses.
    img->SetRaycastTarget(false);
    return img;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                    engine::Vector2 size, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor align) {
    auto* t = Node(parent, name, anchor, pos, size)->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(align);
    t->SetFontWeight(engine::FontWeight::Bold);
    t->SetWrap(false);
    t->SetRaycastTarget(false);
    t->SetOutline(engine::Color(0.04f, 0.06f, 0.12f, 0.9f), 3.0f);
    return t;
}

engine::Button* MakeButton(engine::Image* face) {
    // Undoes the default set by Img; without it the button would get no presses.
    face->SetRaycastTarget(true);
    auto* b = face->gameObject()->AddComponent<engine::Button>();
    b->SetTargetGraphic(face);
    return b;
}

}  // namespace scene::menu_ui
