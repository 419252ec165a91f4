#include "scenes/PlayHud.h"

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "framework/CuePalette.h"
#include "game/GameBaseMgr.h"
#include "scenes/DriverLooks.h"
#include "scenes/PlayDialogs.h"
#include "scenes/PlayMarks.h"
#include "scenes/SceneVisuals.h"
#include "scenes/UiKit.h"
#include "ui/play/LabelFit.h"
#include "ui/play/PlayLinks.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/MotionGate.h"
#include "ui/play/UICueTint.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIHandLayout.h"
#include "ui/play/UIPlayDlg.h"
#include "ui/play/UIReadingColumn.h"
#include "ui/play/UIReadingLayout.h"
#include "ui/play/UIWalletRoom.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Key;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

namespace scene {
namespace {

using namespace scene::ui;

// The wallet's digits sit right of the coin. They shrink as the wallet grows, down to the
// smallest size read on a phone (18 px at 1080p: 12 units, the canvas drawing 1.5 px a unit
// there); past that the pill widens and the distance pill moves aside into the free room before
// the pause button, which leaves space for any balance the wallet can hold.
constexpr float kWalletTextWidth = 184 - 8 - 50 - 6 - 14;
constexpr int kWalletMinFont = 12;
constexpr float kWalletMaxExtra = (600 - 6) - 510;  // pause button's left edge, gap, distance pill's right edge

// The missile button's lower edge and its rounds' above it: all of it below the car's rear, which
// the camera holds at one place on screen in every lane.
constexpr float kMissileBottom = 70;
constexpr float kRoundsBottom = kMissileBottom + 150 + 4;
// With one hand the button stands over the steering, high enough for its key under it to clear
// theirs at double text size.
constexpr float kOneHandMissileBottom = 270;

// Ids of the string table rows the HUD shows.
enum TextId : std::int32_t {
    kTextTurbo = 103,
    kTextSpeedUp = 107,
    kTextSlowDown = 108,
    kTextKeysSwapped = 109,
    kTextTurboBanner = 309,
};

// The key that presses a button, on a dark pill just above it; with large text the pill grows
// upwards, away from the button, to `largeAbove`. Returns the pill.
engine::RectTransform* PromptAbove(engine::Transform* button, engine::Action action, float above, float largeAbove,
                                   UIReadingLayout& large) {
    return KeyPrompt(button, kTop, {{0, above}, {150, 40}}, {{0, largeAbove}, {196, 64}}, action, large);
}

}  // namespace

void BuildHud(GameObject* canvasObj, UIPlayDlg* dlg) {
    play_links::LoadTable();  // the labels are filled here, before the play screen wakes
    canvasObj->AddComponent<engine::Canvas>();
    engine::Transform* c = canvasObj->transform();
    const engine::Ref<UIPlayDlg> d(dlg);

    std::vector<UICueTint::Part> tints;
    // With large text the top bar grows downwards, row by row, into the room above the road.
    auto* large = canvasObj->AddComponent<UIReadingLayout>();
    // Top bar: wallet left, distance centre, pause right.
    Image* wallet = Img(c, "wallet", kTopLeft, {20, -32}, {184, 60}, Rounded(184, 60, 30), kPanel);
    tints.push_back({wallet, Cue::Panel});
    Img(wallet->transform(), "coin", kLeft, {8, 0}, {50, 50}, Disc(), kGold)->rectTransform()->SetPivot({0, 0.5f});
    Img(wallet->transform(), "coin_mark", kLeft, {21, 0}, {24, 24}, Icon(Sprite::Icon::Star), kCoinMark)
        ->rectTransform()
        ->SetPivot({0, 0.5f});
    dlg->textGold = Label(wallet->transform(), "textGold", kRight, {-14, 0}, {kWalletTextWidth, 60}, "0", 34, kGold,
                          TextAnchor::MiddleRight);
    dlg->textGold->rectTransform()->SetPivot({1, 0.5f});
    auto* walletFit = dlg->textGold->gameObject()->AddComponent<UIFitLabel>();
    walletFit->minFontSize = kWalletMinFont;
    large->Add(wallet->rectTransform(), {20, -20}, {184, 84});
    large->Add(dlg->textGold->rectTransform(), {-14, 0}, {kWalletTextWidth, 84});

    Image* distance = Img(c, "distance", kTop, {0, -24}, {300, 96}, Rounded(300, 96, 48), kPanel);
    auto* room = wallet->gameObject()->AddComponent<UIWalletRoom>();
    room->digits = dlg->textGold;
    room->fit = walletFit;
    room->pill = wallet->rectTransform();
    room->neighbour = distance->rectTransform();
    room->maxExtra = kWalletMaxExtra;
    tints.push_back({distance, Cue::Panel});
    dlg->textScore = Label(distance->transform(), "textScore", kCenter, {0, 0}, {290, 96}, "0m", 64, kWhite,
                           TextAnchor::MiddleCenter);
    large->Add(distance->rectTransform(), {0, -16}, {300, 132});
    large->Add(dlg->textScore->rectTransform(), {0, 0}, {290, 132});

    auto [pause, pauseBg] = RoundButton(c, "btnPause", kTopRight, {-24, -24}, 96, kPanel, Sprite::Icon::Pause);
    dlg->btnPause = pause;
    pause->shortcut = engine::ActionKey(engine::Action::Pause);
    // Its key hangs under it, no wider than the button: the distance pill may take the room to its
    // left, and the full-gauge star sits below that.
    KeyPrompt(pauseBg->transform(), kBottom, {{0, -30}, {96, 40}}, {{0, -54}, {96, 64}}, engine::Action::Pause, *large);

    // Turbo gauge: eight marks under the distance.
    Image* gauge = Img(c, "gauge", kTop, {0, -132}, {420, 40}, Rounded(420, 40, 20), kTurboBack);
    Image* fill = Img(gauge->transform(), "imgTurbo", kCenter, {0, 0}, {408, 28}, Rounded(408, 28, 14), kTurbo);
    fill->SetFilled(engine::FillMethod::Horizontal, 0, 0.0f);
    dlg->imgTurbo = fill;
    tints.push_back({fill, Cue::Turbo});
    // While the turbo runs its draining fill is striped, so it never reads as the charging one.
    Image* stripes = Img(gauge->transform(), "stripes", kCenter, {0, 0}, {408, 28}, StripeSprite(), WithAlpha(kNight, 0.55f));
    stripes->SetFilled(engine::FillMethod::Horizontal, 0, 0.0f);
    stripes->gameObject()->SetActive(false);
    dlg->imgTurboStripes = stripes;
    dlg->turboStripes = stripes->gameObject();
    for (int i = 1; i < 8; ++i)
        Img(gauge->transform(), "mark", {0, 0.5f}, {6 + 408.0f * static_cast<float>(i) / 8.0f, 0}, {4, 28}, nullptr, kTurboBack);
    // All eight filled: a star on a dark disc at the gauge's end, since a full bar and a nearly
    // full one differ by a sliver of colour.
    Image* full = Img(gauge->transform(), "fullMark", kRight, {14, 0}, {52, 52}, Disc(), kNight);
    Img(full->transform(), "star", kCenter, {0, 0}, {40, 40}, Icon(Sprite::Icon::Star), kTurbo);
    full->gameObject()->SetActive(false);
    dlg->gaugeFullMark = full->gameObject();
    Text* gaugeLabel = TableLabel(gauge->transform(), "label", kCenter, {0, 0}, {400, 40}, kTextTurbo, 24, kMinCaption,
                                  WithAlpha(kWhite, 0.85f), TextAnchor::MiddleCenter);
    // As tall as the word needs at double size, down to just above the buff pills.
    large->Add(gauge->rectTransform(), {0, -158}, {420, 74});
    large->Add(gaugeLabel->rectTransform(), {0, 0}, {400, 74});

    // Buff indicators in a row below the face, where the whole width is free for the longer
    // translations. Each carries its own icon as well as its colour and word, and dark text, which
    // reads on every palette's hue. With large text the column under the gauge sizes them.
    auto* column = canvasObj->AddComponent<UIReadingColumn>();
    struct Indicator {
        const char* name;
        std::int32_t textId;
        Cue cue;
        Sprite::Icon icon;
        float x;
    };
    const Indicator indicators[] = {{"imgAddSpeed", kTextSpeedUp, Cue::Fast, Sprite::Icon::ArrowUp, -220},
                                    {"imgMinSpeed", kTextSlowDown, Cue::Slow, Sprite::Icon::ArrowDown, 0},
                                    {"imgKeyInverse", kTextKeysSwapped, Cue::Swap, Sprite::Icon::Swap, 220}};
    std::vector<Text*> pillLabels;
    for (const auto& ind : indicators) {
        Image* pill = Img(c, ind.name, kTop, {ind.x, -244}, {210, 48}, Rounded(210, 48, 23), CueColor(ind.cue));
        pill->SetType(Image::Type::Sliced);  // the same round corners at any size
        tints.push_back({pill, ind.cue});
        Image* icon = Img(pill->transform(), "icon", kLeft, {10, 0}, {34, 34}, Icon(ind.icon), CueColor(Cue::PanelText));
        icon->rectTransform()->SetPivot({0, 0.5f});
        Text* label = TableLabel(pill->transform(), "text", kCenter, {20, 0}, {162, 48}, ind.textId, 28, kMinCaption,
                                 CueColor(Cue::PanelText), TextAnchor::MiddleCenter);
        label->SetOutline(std::nullopt);
        pillLabels.push_back(label);
        column->pills.push_back({pill->rectTransform(), icon->rectTransform(), label});
        if (std::string(ind.name) == "imgAddSpeed") dlg->imgAddSpeed = pill->gameObject();
        if (std::string(ind.name) == "imgMinSpeed") dlg->imgMinSpeed = pill->gameObject();
        if (std::string(ind.name) == "imgKeyInverse") dlg->imgKeyInverse.emplace_back(pill->gameObject());
    }
    SameSize({pillLabels[0], pillLabels[1], pillLabels[2]});

    // Driver faces, one per character, under the wallet.
    Image* faceFrame = Img(c, "faceFrame", kTopLeft, {20, -108}, {124, 124}, Disc(), kPanel);
    for (std::size_t i = 0; i < kDriverCount; ++i) {
        GameObject* f = Node(faceFrame->transform(), "face_" + std::to_string(i), kCenter, {0, 0}, {110, 110});
        auto* logic = f->AddComponent<UIFaceLogic>();
        BuildFaceMoods(logic, i);
        dlg->users.emplace_back(logic);
    }

    // Steering in the bottom corners, acting on press-down; arrows and A/D press them too.
    auto steer = [&](const char* name, Vector2 anchor, float x, Sprite::Icon icon, std::vector<Key> keys) {
        Image* face = RoundFace(c, name, anchor, {x, 60}, 200, WithAlpha(kPanel, 0.55f), icon);
        auto* pressed = face->gameObject()->AddComponent<UIButton_Pressed>();
        pressed->SetTargetGraphic(face);
        pressed->hotkeys = std::move(keys);
        pressed->hotkeyGate = [d] { return d && !d->IsDialogOpen(); };
        return pressed;
    };
    dlg->left = steer("btnLeft", kBottomLeft, 40, Sprite::Icon::ArrowLeft, {Key::Left, Key::A});
    dlg->right = steer("btnRight", kBottomRight, -40, Sprite::Icon::ArrowRight, {Key::Right, Key::D});
    column->floor.emplace_back(PromptAbove(dlg->left->transform(), engine::Action::SteerLeft, 30, 42, *large));
    column->floor.emplace_back(PromptAbove(dlg->right->transform(), engine::Action::SteerRight, 30, 42, *large));

    // Missile button between them, with the three rounds it holds just above it: low enough that
    // the rounds stay under the car, which the camera keeps at the same place on screen.
    auto [missile, missileBg] = RoundButton(c, "btnMissile", kBottom, {0, kMissileBottom}, 150, kAccent, Sprite::Icon::ArrowUp);
    dlg->btnMissile = missile;
    dlg->imgBtnMissile = missileBg;
    // The play screen paints this disc white when missiles are ready and gray when not, so its
    // arrow takes the accent colour to stay readable on both.
    if (engine::Transform* arrow = missileBg->transform()->Find("icon"))
        if (auto* arrowImage = arrow->gameObject()->GetComponent<Image>()) arrowImage->SetColor(kAccent);
    // Armed, it wears a ring in its own red: a gold ring is what a focused dialog button wears,
    // and no button of the road is ever pressed by the confirm key. A deep red, so the ring's
    // outline stands off the grey asphalt in grayscale too, not by hue alone.
    Image* glow = Img(missileBg->transform(), "glow", kCenter, {0, 0}, {186, 186}, RingSprite(), Hex("#8E1010"));
    dlg->effectBtnMissile = glow->gameObject();
    std::vector<UIHandLayout::Slot> slots = {
        {dlg->left->GetComponent<engine::RectTransform>(), {kBottomLeft, {40, 60}, {200, 200}}, {kBottomLeft, {16, 40}, {200, 200}, 0.8f}},
        {dlg->right->GetComponent<engine::RectTransform>(), {kBottomRight, {-40, 60}, {200, 200}}, {kBottomLeft, {192, 40}, {200, 200}, 0.8f}},
        {missileBg->rectTransform(), {kBottom, {0, kMissileBottom}, {150, 150}}, {kBottomLeft, {109, kOneHandMissileBottom}, {150, 150}}},
    };
    for (int i = 0; i < 3; ++i) {
        const float dx = 36.0f * static_cast<float>(i);
        Image* round = Img(c, "missile_" + std::to_string(i), kBottom, {-36.0f + dx, kRoundsBottom}, {26, 44},
                           Rounded(26, 44, 13), kFocus);
        dlg->missileList.emplace_back(round->gameObject());
        // With one hand they stand over the button too, left of the car's place.
        slots.push_back({round->rectTransform(), {kBottom, {-36.0f + dx, kRoundsBottom}, {26, 44}},
                         {kBottomLeft, {171.0f - 36.0f + dx, kOneHandMissileBottom + 150 + 4}, {26, 44}}});
    }
    canvasObj->AddComponent<UIHandLayout>()->slots = std::move(slots);
    canvasObj->AddComponent<UICueTint>()->parts = std::move(tints);
    // Space fires like a tap on it does (only when it is interactable, and no dialog is open).
    missile->shortcut = Key::Space;
    // Its key sits across the button's lower edge, away from the car above it and the rounds, in
    // either layout and at any text size.
    column->floor.emplace_back(KeyPrompt(missileBg->transform(), kBottom, {{0, -20}, {150, 40}}, {{0, -32}, {170, 64}},
                                         engine::Action::Fire, *large));
    for (const auto& slot : canvasObj->GetComponent<UIHandLayout>()->slots) column->floor.push_back(slot.rect);

    // Screen glow during turbo: cyan edges.
    GameObject* turboFx = GameObject::Create("uiTurboeffect", c);
    turboFx->AddComponent<engine::RectTransform>()->Stretch();
    Img(turboFx->transform(), "left", {0, 0.5f}, {0, 0}, {24, 1280}, nullptr, WithAlpha(kTurbo, 0.45f))->rectTransform()->SetPivot({0, 0.5f});
    Img(turboFx->transform(), "right", {1, 0.5f}, {0, 0}, {24, 1280}, nullptr, WithAlpha(kTurbo, 0.45f))->rectTransform()->SetPivot({1, 0.5f});
    turboFx->AddComponent<MotionGate>();
    dlg->uiTurboeffect = turboFx;

    // Turbo banner and talk bubble; they show together when a turbo starts, so the banner sits
    // below. The banner slides in from the right edge. With large text the column under the gauge
    // places both.
    GameObject* fever = Node(c, "feverTime", kCenter, {0, 170}, {680, 150});
    Text* feverText = TableLabel(fever->transform(), "text", kCenter, {0, 0}, {680, 150}, kTextTurboBanner, 100,
                                 kMinTitle, kTurbo, TextAnchor::MiddleCenter);
    auto* slide = fever->AddComponent<engine::TweenPosition>();
    slide->from = {720, 170, 0};
    slide->to = {0, 170, 0};
    slide->duration = 0.35f;
    slide->ease = engine::TweenPosition::Ease::EaseOut;
    slide->SetEnabled(false);  // the banner starts it each time it opens
    auto* banner = fever->AddComponent<UIFeverTime>();
    banner->posTween = slide;
    dlg->feverTime = banner;

    Image* bubble = Img(c, "talk", kTop, {0, -306}, {600, 84}, Rounded(600, 84, 41), WithAlpha(kWhite, 0.92f));
    bubble->SetType(Image::Type::Sliced);
    auto* talk = bubble->gameObject()->AddComponent<UITalk>();
    Text* talkText = Label(bubble->transform(), "text", kCenter, {0, 0}, {580, 84}, "", 34, kPanelSolid, TextAnchor::MiddleCenter);
    talkText->SetOutline(std::nullopt);
    talk->textTalk = talkText;
    dlg->talk = talk;
    column->talk = bubble->rectTransform();
    column->talkText = talkText;
    column->banner = fever->GetComponent<engine::RectTransform>();
    column->bannerText = feverText;
    column->bannerSlide = slide;

    BuildMuteMark(c);
    BuildResumeCount(c, dlg);
    BuildPlayDialogs(c, dlg);

    // The fade covers everything, and starts each scene black.
    GameObject* fadeObj = GameObject::Create("fade", c);
    fadeObj->AddComponent<engine::RectTransform>()->Stretch();
    auto* black = fadeObj->AddComponent<Image>();
    black->SetColor(kBlack);
    black->SetRaycastTarget(false);
    auto* fade = fadeObj->AddComponent<UIFade>();
    fade->img = black;
    fade->speed = 2.0f;  // half a second each way
    dlg->fade = fade;
}

}  // namespace scene
