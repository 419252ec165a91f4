#include "scenes/UiKit.h"

#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/play/LabelFit.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/UIKeyPrompt.h"
#include "ui/play/UIReadingLayout.h"
#include "ui/play/UIShowText.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

namespace scene::ui {

// Unlike Label, this keeps the table id on the object in a UIShowText. The label is created empty
// and Apply fills it, so the id and the smallest size must be set before that call.
Text* TableLabel(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                 std::int32_t textId, int fontSize, int minSize, Color color, TextAnchor align, bool bold) {
    Text* t = Label(parent, name, anchor, pos, size, "", fontSize, color, align, bold);
    auto* show = t->gameObject()->AddComponent<UIShowText>();
    show->textIdx = textId;
    show->minFontSize = minSize;
    show->Apply();
    return t;
}

void ShowTableText(Text* label, std::int32_t textId, int minSize) {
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
    float left = 16;
    if (icon) {
        const float side = size.y * 0.5f;
        Img(p.face->transform(), "icon", kLeft, {20, 0}, {side, side}, Icon(*icon), kWhite)
            ->rectTransform()
            ->SetPivot({0, 0.5f});
        left = 20 + side + 6;
    }
    const float width = size.x - left - 16;
    p.caption = TableLabel(p.face->transform(), "label", kRight, {-16, 0}, {width, size.y * 0.8f}, textId, fontSize,
                           kMinButton, kWhite, TextAnchor::MiddleCenter);
    p.caption->rectTransform()->SetPivot({1, 0.5f});
    p.button = MakeButton(p.face);
    return p;
}

GameObject* DialogCard(engine::Transform* canvas, const std::string& name, std::int32_t titleId, float height, float y) {
    GameObject* card = DialogCard(canvas, name, titleId, Vector2{kCardWidth, height});
    card->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, y});
    Focusable(DialogRoot(card));  // after the card, so its frame draws over the card's buttons
    return card;
}

GameObject* DialogCard(engine::Transform* canvas, const std::string& name, std::int32_t titleId, Vector2 size) {
    GameObject* card = DimmedCard(canvas, name, {0, 0}, size);
    TableLabel(card->transform(), "title", kTop, {0, kDialogTitleY}, {size.x - 44, 96}, titleId, kDialogTitleSize,
               kMinTitle, kWhite, TextAnchor::MiddleCenter);
    return card;
}

GameObject* Fade(engine::Transform* canvas) {
    GameObject* go = GameObject::Create("fade", canvas);
    go->AddComponent<engine::RectTransform>()->Stretch();
    auto* black = go->AddComponent<Image>();
    black->SetColor(Color::black());
    black->SetRaycastTarget(false);
    go->AddComponent<UIFade>()->img = black;
    return go;
}

Button* CardButton(engine::Transform* card, const std::string& name, Vector2 pos, std::int32_t textId, Color color,
                   Sprite::Icon icon, float width) {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(kCardButtonHeight);
    // A radius of half the height makes the ends fully round.
    Image* bg = Img(card, name, kBottom, pos, {width, kCardButtonHeight}, Rounded(w, h, h / 2), color, true);
    Img(bg->transform(), "icon", kLeft, {18, 0}, {46, 46}, Icon(icon), kWhite)->rectTransform()->SetPivot({0, 0.5f});
    // The label takes the rest of the button right of the icon, centred in it.
    Text* label = TableLabel(bg->transform(), "label", kRight, {-12, 0}, {width - 18 - 46 - 6 - 12, 80}, textId, 36,
                             kMinButton, kWhite, TextAnchor::MiddleCenter);
    // The label's width is what remains after an 18 margin, the 46 icon, a gap of 6 and 12 on the
    // right. A button 400 wide leaves 318, from 70 to 388.
    label->rectTransform()->SetPivot({1, 0.5f});
    return MakeButton(bg);
}

// Registers the large form of a button made by CardButton. labelRoom is space kept free at the
// right: with width 400 and labelRoom 100 the label ends at 288 instead of 388 and is 218 wide, so
// its left edge stays at 70. The label's current position is taken as the normal one, so call this
// before the large layout has been applied.
void LargeCardButton(UIReadingLayout& layout, Button* b, Vector2 position, float width, float labelRoom) {
    layout.Add(b->GetComponent<engine::RectTransform>(), position, {width, kCardButtonLargeHeight});
    if (Text* label = ButtonLabel(b)) {
        const Vector2 at = label->rectTransform()->anchoredPosition();
        layout.Add(label->rectTransform(), {at.x - labelRoom, at.y},
                   {width - 18 - 46 - 6 - 12 - labelRoom, kCardButtonLargeHeight - 12});
    }
}

engine::RectTransform* KeyPrompt(engine::Transform* parent, Vector2 anchor, PromptPlace normal, PromptPlace large,
                                 engine::Action action, UIReadingLayout& layout) {
    const auto [w, h] = normal.size;
    Image* pill = Img(parent, "keyPrompt", anchor, normal.position, normal.size,
                      Rounded(static_cast<int>(w), static_cast<int>(h), static_cast<int>(h / 2)), kPromptPill);
    pill->SetType(Image::Type::Sliced);  // round ends at the large size too
    auto* prompt = pill->gameObject()->AddComponent<UIKeyPrompt>();
    prompt->label = Label(pill->transform(), "text", kCenter, {0, 0}, {w - 4, h}, "", 24, kWhite, TextAnchor::MiddleCenter);
    prompt->label->gameObject()->AddComponent<UIFitLabel>()->minFontSize = kMinCaption;
    prompt->action = action;
    prompt->Refresh();
    layout.Add(pill->rectTransform(), large.position, large.size);
    layout.Add(prompt->label->rectTransform(), {0, 0}, {large.size.x - 4, large.size.y});
    return pill->rectTransform();
}

// The badge is a child of the button, so it moves and hides with it.
engine::RectTransform* CardKeyPrompt(Button* b, engine::Action action, UIReadingLayout& layout) {
    // The focus frame is drawn over the card, 7 units out from the button: the badge keeps above it.
    return KeyPrompt(b->transform(), kTopRight, {{-16, 10 + 40}, {120, 40}}, kCardPromptLarge, action, layout);
}

// Only the card's height changes; position and width are read from the card as it stands now. With
// tallerTitle the title box grows from 100 to 160 units and sits 14 higher; a card without a title
// is left at that.
void LargeCard(UIReadingLayout& layout, engine::GameObject* card, float height, bool tallerTitle) {
    auto* rect = card->GetComponent<engine::RectTransform>();
    layout.Add(rect, rect->anchoredPosition(), {rect->sizeDelta().x, height});
    engine::Transform* title = card->transform()->Find("title");
    if (tallerTitle && title)
        layout.Add(title->gameObject()->GetComponent<engine::RectTransform>(), {0, -30}, {kCardWidth - 40, 160});
}

// Looks for a child named "label", as CardButton creates it, and gives null when there is none.
Text* ButtonLabel(Button* b) {
    engine::Transform* t = b->transform()->Find("label");
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

}  // namespace scene::ui
