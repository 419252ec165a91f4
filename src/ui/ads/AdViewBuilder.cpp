#include "ui/ads/AdViewBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/ads/UIAdLeaveDlg.h"
#include "ui/ads/UIAdView.h"
#include "ui/kit/Widgets.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

namespace ui_ads {
namespace {

using namespace ::ui_kit;

// Above the game's dialogs and its fade.
constexpr int kSortingOrder = 1000;

// The advert's own picture: the game's road at night with a car racing up it.
const Color kRoad = Rgb(0x2C3448);
const Color kLane = Rgb(0xF0F0F0, 200.0f / 255.0f);

Text* Caption(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
              const std::string& text, int fontSize, Color color) {
    Text* t = Label(parent, name, anchor, pos, size, text, fontSize, color, TextAnchor::MiddleCenter);
    t->SetOutline(kNight, kLabelOutline);
    return t;
}

// The house advert itself: the game's road at night, four lanes and a car racing up them.
// Its lines are filled in the player's language each time an advert shows.
void BuildCreative(engine::Transform* panel, UIAdView& view) {
    // The road sits low enough to leave the title, the tagline and the headline their own rows.
    constexpr float kRoadY = -130.0f;
    const auto box = Sprite::RoundedRect(64, 64, 8);
    Img(panel, "Road", kCenter, {0, kRoadY}, {440, 620}, box, kRoad);
    for (int i = 1; i < 4; ++i) {
        const float x = -220.0f + 110.0f * static_cast<float>(i);
        for (int j = 0; j < 5; ++j)
            Img(panel, "LaneMark", kCenter, {x, kRoadY - 275.0f + 135.0f * static_cast<float>(j)}, {10, 70}, box,
                 kLane);
    }
    Img(panel, "Car", kCenter, {55, kRoadY - 140}, {84, 150}, Sprite::RoundedRect(84, 150, 24), kAccent);
    Img(panel, "TurboTrail", kCenter, {55, kRoadY - 250}, {40, 90}, Sprite::RoundedRect(40, 90, 20), kTurbo);
    Img(panel, "Coin", kCenter, {-165, kRoadY + 105}, {64, 64}, Sprite::Circle(128), kGold);
    Img(panel, "Coin", kCenter, {-165, kRoadY + 205}, {64, 64}, Sprite::Circle(128), kGold);
    // The game's name is its logo and reads the same in every language.
    Caption(panel, "Title", kTop, {0, -170}, {680, 120}, "TURBO LANES", 92, kGold);
    view.textTagline = engine::Ref<Text>(Caption(panel, "Tagline", kTop, {0, -315}, {680, 60}, "", 40, kWhite));
    Img(panel, "CtaPill", kBottom, {0, 70}, {500, 96}, Sprite::RoundedRect(500, 96, 48), kTurbo);
    Text* cta = Caption(panel, "Cta", kBottom, {0, 70}, {460, 96}, "", 44, kNight);
    cta->SetOutline(std::nullopt);
    view.textPlayNow = engine::Ref<Text>(cta);
}

// A line the dialog fills in each time it opens, sized for the longest of its languages.
Text* DialogLine(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size, int fontSize,
                 Color color) {
    return Caption(parent, name, kCenter, pos, size, "", fontSize, color);
}

engine::Button* AnswerButton(engine::Transform* card, const std::string& name, float x, Color color,
                             engine::Ref<Text>& label) {
    Image* face = Panel(card, name, kBottom, {x, 44}, {280, 96}, color, 48);
    Text* caption = DialogLine(face->transform(), "label", {0, 0}, {256, 80}, 32, kWhite);
    caption->SetOutline(std::nullopt);
    label = engine::Ref<Text>(caption);
    return MakeButton(face);
}

// "Leave without the reward?" over the video: a dimmed backdrop that takes every press, a
// card with the question, what leaving costs, and the two answers side by side.
UIAdLeaveDlg* BuildLeaveDlg(engine::Transform* panel) {
    GameObject* card = DimmedCard(panel, "LeaveDlg", {0, 0}, {640, 400});
    GameObject* root = DialogRoot(card);  // closed: its Awake, which binds the answers, waits for the first question
    engine::Transform* c = card->transform();
    auto* dlg = root->AddComponent<UIAdLeaveDlg>();
    dlg->textQuestion = engine::Ref<Text>(DialogLine(c, "question", {0, 110}, {600, 90}, 40, kWhite));
    dlg->textDetail = engine::Ref<Text>(DialogLine(c, "detail", {0, 20}, {600, 70}, 30, kGold));
    dlg->btnStay = engine::Ref<engine::Button>(AnswerButton(c, "btnStay", 155, kGreen, dlg->textStay));
    dlg->btnLeave = engine::Ref<engine::Button>(AnswerButton(c, "btnLeave", -155, kSlate, dlg->textLeave));
    // Keys and pad move between the answers; the frame drawn over the one they would press.
    Focusable(root);
    return dlg;
}

}  // namespace

UIAdView* BuildAdView() {
    GameObject* root = GameObject::Create("AdView");
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* view = root->AddComponent<UIAdView>();

    GameObject* panel = Node(root->transform(), "Panel", kCenter, {0, 0}, {0, 0});
    panel->GetComponent<engine::RectTransform>()->Stretch();
    // The backdrop takes every press, so nothing under the advert reacts to it.
    auto* backdrop = panel->AddComponent<Image>();
    backdrop->SetColor(kNight);
    backdrop->SetRaycastTarget(true);
    BuildCreative(panel->transform(), *view);

    view->textHeadline = engine::Ref<Text>(Caption(panel->transform(), "Headline", kTop, {0, -395}, {680, 50}, "",
                                                   32, kWhite));
    // Level with the close button, read from the left edge as the line's length varies by language.
    Text* countdown = Caption(panel->transform(), "Countdown", kTopLeft, {40, -60}, {440, 88}, "", 36, kWhite);
    countdown->SetAlignment(TextAnchor::MiddleLeft);
    view->textCountdown = engine::Ref<Text>(countdown);

    Image* closeBack = Img(panel->transform(), "BtnClose", kTopRight, {-70, -60}, {88, 88}, Disc(), WithAlpha(kPanel, 230.0f / 255.0f), true);
    Img(closeBack->transform(), "Icon", kCenter, {0, 0}, {48, 48}, Icon(Sprite::Icon::Close), kWhite);
    auto* close = MakeButton(closeBack);
    close->onClick.AddListener([view] { view->Close(); });
    view->btnClose = engine::Ref<engine::Button>(close);

    view->leaveDlg = engine::Ref<UIAdLeaveDlg>(BuildLeaveDlg(panel->transform()));
    view->panel = engine::Ref<GameObject>(panel);
    // While it shows, the keys are the advert's (the view reads them); dialogs beneath keep still.
    panel->AddComponent<engine::FocusScope>()->handlesKeys = false;
    panel->SetActive(false);
    return view;
}

}  // namespace ui_ads
