/*
 * Supplies the shared pieces of the game's screens, from cached sprites up to whole dialog cards.
 * Node creates a placed object; Img and Label add a picture or text to it, and buttons, cards and
 * key prompts are put together from those. Some helpers find parts again by child name, so "title"
 * and "label" must stay as they are. The helpers for large sizes do not resize anything
 * themselves: they register a second position and size with a UIReadingLayout.
 */
#include "scenes/UiKit.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/play/LabelFit.h"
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

// Sprites are shared by size and radius and kept for the life of the process, so changing a
// returned sprite would change it for every user of that size.
std::shared_ptr<Sprite> Rounded(int w, int h, int r) {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Sprite>> cache;
    // A new key inserts an empty pointer, and the reference lets the next line fill that same
    // entry without a second lookup.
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
        // Every byte starts at 255, opaque white, so the loop needs to write only the alpha and
        // the image's colour can tint the stripes.
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 255);
        // A pixel is opaque while (x + y) % 20 is below 10. In row 0 that is x from 0 to 9, in row
        // 1 the band ends at 8: each row shifts by one pixel, which gives a 45-degree slant.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[static_cast<std::size_t>((y * w + x) * 4 + 3)] = (x + y) % period < period / 2 ? 255 : 0;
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

// A null sprite is accepted: the focus frame in DialogCard starts with none and is given its own
// afterwards.
Image* Img(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
           std::shared_ptr<Sprite> sprite, Color color, bool raycast) {
    GameObject* go = Node(parent, name, anchor, pos, size);
    auto* img = go->AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    img->SetRaycastTarget(raycast);
    return img;
}

Text* Label(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
            const std::string& text, int fontSize, Color color, TextAnchor align, bool bold) {
    GameObject* go = Node(parent, name, anchor, pos, size);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(align);
    t->SetFontWeight(bold ? engine::FontWeight::Bold : engine::FontWeight::Regular);
    // Text stays on one line, so a string that is too long has to be shrunk by the caller or by a
    // fitting component.
    t->SetWrap(false);
    t->SetRaycastTarget(false);
    t->SetOutline(kOutline, 3.0f);
    return t;
}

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

// Turns raycasts on whatever the image was built with, since a face that ignores them could not be
// pressed.
Button* MakeButton(Image* face) {
    face->SetRaycastTarget(true);
    auto* b = face->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(face);
    return b;
}

// Only the look of a round button, with no Button on it; RoundButton adds that. The icon takes
// half the diameter, so a face of 96 has an icon of 48.
Image* RoundFace(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, float diameter,
                 Color back, Sprite::Icon icon) {
    Image* bg = Img(parent, name, anchor, pos, {diameter, diameter}, Disc(), back, true);
    Img(bg->transform(), "ring", kCenter, {0, 0}, {diameter, diameter}, RingSprite(), Hex("#FFFFFF", 0.55f));
    Img(bg->transform(), "icon", kCenter, {0, 0}, {diameter * 0.5f, diameter * 0.5f}, Icon(icon), kWhite);
    return bg;
}

std::pair<Button*, Image*> RoundButton(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                                       float diameter, Color back, Sprite::Icon icon) {
    Image* bg = RoundFace(parent, name, anchor, pos, diameter, back, icon);
    return {MakeButton(bg), bg};
}

// Returns the card, for adding content, and not the root. The root is the card's parent, and it is
// the object to activate when the dialog opens.
GameObject* DialogCard(engine::Transform* canvas, const std::string& name, std::int32_t titleId, float height, float y) {
    GameObject* root = GameObject::Create(name, canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* dim = root->AddComponent<Image>();
    dim->SetColor(Hex("#05080F", 0.6f));  // swallows presses meant for the HUD below
    GameObject* card = Img(root->transform(), "card", kCenter, {0, y}, {kCardWidth, height},
                           Rounded(static_cast<int>(kCardWidth), static_cast<int>(height), 40), kPanelSolid)
                           ->gameObject();
    // LargeCard looks this child up by the name "title".
    TableLabel(card->transform(), "title", kTop, {0, -44}, {kCardWidth - 40, 100}, titleId, 64, kMinTitle, kWhite,
               TextAnchor::MiddleCenter);
    // Created after the card, so it draws over the card's buttons.
    auto* scope = root->AddComponent<engine::FocusScope>();
    // A child of the root rather than the card, so its position is measured in the full-screen
    // root and it is hidden along with the dialog.
    Image* frame = Img(root->transform(), "focus", kBottomLeft, {0, 0}, {10, 10}, nullptr, kFocus);
    frame->SetSprite(Sprite::RoundedFrame(96, 96, 44, 6));
    frame->SetType(Image::Type::Sliced);
    scope->highlight = frame->rectTransform();
    scope->highlightMargin = 7.0f;
    root->SetActive(false);  // dialogs are authored closed; the play screen opens them
    return card;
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
                      Rounded(static_cast<int>(w), static_cast<int>(h), static_cast<int>(h / 2)), Hex("#0B1020", 0.85f));
    pill->SetType(Image::Type::Sliced);  // round ends at the large size too
    auto* prompt = pill->gameObject()->AddComponent<UIKeyPrompt>();
    prompt->label = Label(pill->transform(), "text", kCenter, {0, 0}, {w - 4, h}, "", 24, kWhite, TextAnchor::MiddleCenter);
    // The prompt's text can change with the key it shows, so the label carries a component for
    // fitting it rather than being fitted once here.
    prompt->label->gameObject()->AddComponent<UIFitLabel>()->minFontSize = kMinCaption;
    prompt->action = action;
    // Comes after label and action are both set, since the prompt needs them to show anything.
    prompt->Refresh();
    layout.Add(pill->rectTransform(), large.position, large.size);
    // The text is registered as well as the pill, 4 units narrower as in the normal size;
    // otherwise it would keep its old box inside a larger pill.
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

// Brings a group of labels down to the smallest size among them: 36, 30 and 32 all become 30. Zero
// means no label has been seen yet, and null entries are skipped. Call it once each label has its
// own fitted size, as a later fit could make them differ again.
void SameSize(std::initializer_list<Text*> labels) {
    int size = 0;
    for (Text* t : labels)
        if (t) size = size == 0 ? t->fontSize() : std::min(size, t->fontSize());
    for (Text* t : labels)
        if (t) t->SetFontSize(size);
}

}  // namespace scene::ui
