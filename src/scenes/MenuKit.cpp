/*
 * Makes the parts the menu screens are put together from, on top of the scene::ui helpers. Panel
 * gives the rounded shape that buttons and cards build on, and ShowTableText and Fit handle texts
 * for labels that already exist. DialogCard and DialogRoot belong together, one returning the card
 * and the other finding the closed root above it.
 */
#include "scenes/MenuKit.h"

#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/SceneVisuals.h"
#include "ui/menu/MenuTexts.h"
#include "ui/play/LabelFit.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/UIShowText.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

namespace menu_kit {

Image* Panel(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
             Color color, int radius) {
    // The sprite is requested at the panel's own size, with fractions cut off, so its corners
    // match the size they are shown at.
    return Img(parent, name, anchor, pos, size,
               Rounded(static_cast<int>(size.x), static_cast<int>(size.y), radius), color);
}

void ShowTableText(Text* label, std::int32_t textId, int minSize) {
    // Adds a component on every call, so call it once per label. The id and smallest size must be
    // set before Apply uses them.
    auto* show = label->gameObject()->AddComponent<UIShowText>();
    show->textIdx = textId;
    show->minFontSize = minSize;
    show->Apply();  // now, so labels laid out as a set can be sized together
}

void Fit(Text* label, int minSize) {
    if (label) label_fit::Fit(*label, minSize);
}

ButtonParts CaptionButton(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                          Vector2 size, std::int32_t textId, Color color, std::optional<Sprite::Icon> icon,
                          int fontSize) {
    ButtonParts p;
    p.face = Panel(parent, name, anchor, pos, size, color, static_cast<int>(size.y / 2));
    p.face->SetRaycastTarget(true);
    float left = 16;
    if (icon) {
        const float side = size.y * 0.5f;
        Img(p.face->transform(), "icon", kLeft, {20, 0}, {side, side}, Icon(*icon), kWhite)
            ->rectTransform()
            ->SetPivot({0, 0.5f});
        left = 20 + side + 6;
    }
    // The caption gets what the icon and margins leave. For a 460 by 140 button the icon is 70
    // wide, left is 20 + 70 + 6 = 96, and the width is 460 - 96 - 16 = 348. With an icon, a button
    // must be wider than half its height plus 42, or nothing is left.
    const float width = size.x - left - 16;
    p.caption = TableLabel(p.face->transform(), "label", kRight, {-16, 0}, {width, size.y * 0.8f}, textId, fontSize,
                           kMinButton, kWhite, TextAnchor::MiddleCenter);
    p.caption->rectTransform()->SetPivot({1, 0.5f});
    p.button = scene::ui::MakeButton(p.face);
    return p;
}

ButtonParts RoundButton(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                        float diameter, Color color, Sprite::Icon icon) {
    // The caption stays null here, unlike in CaptionButton.
    ButtonParts p;
    p.face = Img(parent, name, anchor, pos, {diameter, diameter}, Disc(), color);
    p.face->SetRaycastTarget(true);
    Img(p.face->transform(), "icon", kCenter, {0, 0}, {diameter * 0.5f, diameter * 0.5f}, Icon(icon), kWhite);
    p.button = scene::ui::MakeButton(p.face);
    return p;
}

engine::FocusScope* Focusable(GameObject* root) {
    auto* scope = root->AddComponent<engine::FocusScope>();
    // The 10 by 10 size is only a start, as the scope gets this rectangle as its highlight. Sliced
    // drawing keeps the corners in shape at other sizes.
    Image* frame = Img(root->transform(), "focus", {0, 0}, {0, 0}, {10, 10}, nullptr, scene::Hex("#FFE082"));
    frame->SetSprite(Sprite::RoundedFrame(96, 96, 44, 6));
    frame->SetType(Image::Type::Sliced);
    scope->highlight = frame->rectTransform();
    scope->highlightMargin = 7.0f;
    return scope;
}

GameObject* DialogCard(engine::Transform* canvas, const std::string& name, std::int32_t titleId, Vector2 size) {
    GameObject* root = GameObject::Create(name, canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<Image>()->SetColor(scene::Hex("#05080F", 0.65f));
    Image* card = Panel(root->transform(), "card", kCenter, {0, 0}, size, kPanelSolid, 40);
    TableLabel(card->transform(), "title", kTop, {0, -40}, {size.x - 48, 90}, titleId, 58, kMinTitle, kWhite,
               TextAnchor::MiddleCenter);
    root->SetActive(false);
    return card->gameObject();
}

// Relies on the card being a direct child of the root, so pass only what DialogCard returned.
GameObject* DialogRoot(GameObject* card) { return card->transform()->parent()->gameObject(); }

GameObject* Fade(engine::Transform* canvas) {
    GameObject* go = GameObject::Create("fade", canvas);
    go->AddComponent<engine::RectTransform>()->Stretch();
    auto* black = go->AddComponent<Image>();
    black->SetColor(scene::Hex("#000000"));
    // Spans the whole screen, so as a raycast target it would take the presses meant for the
    // widgets below.
    black->SetRaycastTarget(false);
    go->AddComponent<UIFade>()->img = black;
    return go;
}

}  // namespace menu_kit
