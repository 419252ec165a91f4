#include "ui/kit/Widgets.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

namespace ui_kit {

std::shared_ptr<Sprite> Rounded(int w, int h, int r) {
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
std::shared_ptr<Sprite> StripeSprite() {
    // Drawn at the gauge's own size on the reference so the stripes keep their slant.
    static const auto s = [] {
        constexpr int w = 408, h = 28, period = 20;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<std::size_t>((y * w + x) * 4 + 3)] = (x + y) % period < period / 2 ? 255 : 0;
        return Sprite::FromRgba("stripes", w, h, std::move(px));
    }();
    return s;
}
std::shared_ptr<Sprite> Icon(Sprite::Icon i) {
    static std::map<Sprite::Icon, std::shared_ptr<Sprite>> cache;
    auto& s = cache[i];
    if (!s) s = Sprite::MakeIcon(i, 128);
    return s;
}

GameObject* Node(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
    return go;
}

Image* Img(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
           std::shared_ptr<Sprite> sprite, Color color, bool raycast) {
    auto* img = Node(parent, name, anchor, pos, size)->AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    img->SetRaycastTarget(raycast);
    return img;
}

Image* Panel(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
             Color color, int radius) {
    return Img(parent, name, anchor, pos, size, Rounded(static_cast<int>(size.x), static_cast<int>(size.y), radius),
               color);
}

Text* Label(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
            const std::string& text, int fontSize, Color color, TextAnchor align, bool bold) {
    auto* t = Node(parent, name, anchor, pos, size)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(align);
    t->SetFontWeight(bold ? engine::FontWeight::Bold : engine::FontWeight::Regular);
    t->SetWrap(false);
    t->SetRaycastTarget(false);
    t->SetOutline(kOutline, kLabelOutline);
    return t;
}

Button* MakeButton(Image* face) {
    face->SetRaycastTarget(true);
    auto* b = face->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(face);
    return b;
}

Image* RoundFace(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, float diameter,
                 Color back, Sprite::Icon icon) {
    Image* bg = Img(parent, name, anchor, pos, {diameter, diameter}, Disc(), back, true);
    Img(bg->transform(), "ring", kCenter, {0, 0}, {diameter, diameter}, RingSprite(), Rgb(0xFFFFFF, 0.55f));
    Img(bg->transform(), "icon", kCenter, {0, 0}, {diameter * 0.5f, diameter * 0.5f}, Icon(icon), kWhite);
    return bg;
}

RoundParts RoundButton(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                       float diameter, Color back, Sprite::Icon icon) {
    Image* face = RoundFace(parent, name, anchor, pos, diameter, back, icon);
    return {MakeButton(face), face};
}

engine::FocusScope* Focusable(GameObject* root) {
    auto* scope = root->AddComponent<engine::FocusScope>();
    Image* frame = Img(root->transform(), "focus", kBottomLeft, {0, 0}, {10, 10}, nullptr, kFocus);
    frame->SetSprite(Sprite::RoundedFrame(96, 96, 44, 6));
    frame->SetType(Image::Type::Sliced);
    scope->highlight = frame->rectTransform();
    scope->highlightMargin = kFocusMargin;
    return scope;
}

GameObject* DimmedCard(engine::Transform* parent, const std::string& name, Vector2 cardPos, Vector2 cardSize) {
    GameObject* root = GameObject::Create(name, parent);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* dim = root->AddComponent<Image>();
    dim->SetColor(kDialogDim);
    dim->SetRaycastTarget(true);
    GameObject* card = Panel(root->transform(), "card", kCenter, cardPos, cardSize, kPanelSolid, kCardRadius)->gameObject();
    root->SetActive(false);  // dialogs are authored closed; their screen opens them
    return card;
}

GameObject* DialogRoot(GameObject* card) { return card->transform()->parent()->gameObject(); }

void SameSize(std::initializer_list<Text*> labels) {
    int size = 0;
    for (Text* t : labels)
        if (t) size = size == 0 ? t->fontSize() : std::min(size, t->fontSize());
    for (Text* t : labels)
        if (t) t->SetFontSize(size);
}

}  // namespace ui_kit
