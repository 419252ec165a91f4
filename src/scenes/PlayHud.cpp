#include "scenes/PlayHud.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GameBaseMgr.h"
#include "scenes/DriverLooks.h"
#include "scenes/SceneVisuals.h"
#include "ui/play/LabelFit.h"
#include "ui/play/PlayLinks.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIPlayDlg.h"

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

// The palette: night-blue panels, warm gold for money, cyan for turbo.
const Color kPanel = Hex("#14203A", 0.72f);
const Color kPanelSolid = Hex("#1B2A4A");
const Color kWhite = Hex("#FFFFFF");
const Color kGold = Hex("#FFC928");
const Color kTurbo = Hex("#29E3FF");
const Color kTurboBack = Hex("#0C1526", 0.8f);
const Color kAccent = Hex("#FF5A5F");
const Color kOutline = Hex("#0B1020", 0.9f);

constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f};
constexpr Vector2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// Ids of the string table rows the play screen shows.
enum TextId : std::int32_t {
    kTextTurbo = 103,
    kTextSpeedUp = 107,
    kTextSlowDown = 108,
    kTextKeysSwapped = 109,
    kTextGameOver = 200,
    kTextRestart = 209,
    kTextResultMenu = 210,
    kTextPaused = 300,
    kTextResume = 301,
    kTextPauseMenu = 302,
    kTextHowToPlay = 303,
    kTextTutorialFirst = 304,
    kTextTutorialLast = 307,
    kTextTutorialStart = 308,
    kTextFeverTime = 309,
};

std::string Tr(std::int32_t id) { return play_links::GetText(id); }

// Smallest sizes a label may shrink to and still be read at a glance while driving.
constexpr int kMinCaption = 16;
constexpr int kMinButton = 20;
constexpr int kMinTitle = 36;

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
           std::shared_ptr<Sprite> sprite, Color color, bool raycast = false) {
    GameObject* go = Node(parent, name, anchor, pos, size);
    auto* img = go->AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    img->SetRaycastTarget(raycast);
    return img;
}

Text* Label(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
            const std::string& text, int fontSize, Color color, TextAnchor align, bool bold = true) {
    GameObject* go = Node(parent, name, anchor, pos, size);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(align);
    t->SetFontWeight(bold ? engine::FontWeight::Bold : engine::FontWeight::Regular);
    t->SetWrap(false);
    t->SetRaycastTarget(false);
    t->SetOutline(kOutline, 3.0f);
    return t;
}

// A label whose text comes from the table and may run longer than its box was drawn for.
Text* FittedLabel(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                  std::int32_t textId, int fontSize, int minSize, Color color, TextAnchor align, bool bold = true) {
    Text* t = Label(parent, name, anchor, pos, size, Tr(textId), fontSize, color, align, bold);
    label_fit::Fit(*t, minSize);
    return t;
}

Button* MakeButton(Image* face) {
    face->SetRaycastTarget(true);
    auto* b = face->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(face);
    return b;
}

// A round button with an icon; returns the button and its background image.
std::pair<Button*, Image*> RoundButton(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                                       float diameter, Color back, Sprite::Icon icon) {
    Image* bg = Img(parent, name, anchor, pos, {diameter, diameter}, Disc(), back, true);
    Img(bg->transform(), "ring", kCenter, {0, 0}, {diameter, diameter}, RingSprite(), Hex("#FFFFFF", 0.55f));
    Img(bg->transform(), "icon", kCenter, {0, 0}, {diameter * 0.5f, diameter * 0.5f}, Icon(icon), kWhite);
    return {MakeButton(bg), bg};
}

// Wide enough for two buttons whose labels are the longer translations.
constexpr float kCardWidth = 640;
constexpr float kCardButtonWidth = 280;
constexpr float kCardButtonX = 150;

// Full-screen dim and a centred card with a title.
GameObject* DialogCard(engine::Transform* canvas, const std::string& name, std::int32_t titleId, float height) {
    GameObject* root = GameObject::Create(name, canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* dim = root->AddComponent<Image>();
    dim->SetColor(Hex("#05080F", 0.6f));  // swallows presses meant for the HUD below
    GameObject* card = Img(root->transform(), "card", kCenter, {0, 40}, {kCardWidth, height},
                           Rounded(static_cast<int>(kCardWidth), static_cast<int>(height), 40), kPanelSolid)
                           ->gameObject();
    FittedLabel(card->transform(), "title", kTop, {0, -44}, {kCardWidth - 40, 100}, titleId, 64, kMinTitle, kWhite,
                TextAnchor::MiddleCenter);
    root->SetActive(false);  // dialogs are authored closed; the play screen opens them
    return card;
}

Button* CardButton(engine::Transform* card, const std::string& name, Vector2 pos, std::int32_t textId, Color color,
                   Sprite::Icon icon) {
    const int w = static_cast<int>(kCardButtonWidth);
    Image* bg = Img(card, name, kBottom, pos, {kCardButtonWidth, 96}, Rounded(w, 96, 48), color, true);
    Img(bg->transform(), "icon", {0, 0.5f}, {18, 0}, {46, 46}, Icon(icon), kWhite)->rectTransform()->SetPivot({0, 0.5f});
    // The label takes the rest of the button right of the icon, centred in it.
    Text* label = Label(bg->transform(), "label", {1, 0.5f}, {-12, 0}, {kCardButtonWidth - 18 - 46 - 6 - 12, 80},
                        Tr(textId), 36, kWhite, TextAnchor::MiddleCenter);
    label->rectTransform()->SetPivot({1, 0.5f});
    label_fit::Fit(*label, kMinButton);
    return MakeButton(bg);
}

Text* ButtonLabel(Button* b) {
    engine::Transform* t = b->transform()->Find("label");
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// Labels side by side read as a set only at one size: all take the smallest that fitted.
void SameSize(std::initializer_list<Text*> labels) {
    int size = 0;
    for (Text* t : labels)
        if (t) size = size == 0 ? t->fontSize() : std::min(size, t->fontSize());
    for (Text* t : labels)
        if (t) t->SetFontSize(size);
}

}  // namespace

void BuildHud(GameObject* canvasObj, UIPlayDlg* dlg) {
    play_links::LoadTable();  // the labels are filled here, before the play screen wakes
    canvasObj->AddComponent<engine::Canvas>();
    engine::Transform* c = canvasObj->transform();
    const engine::Ref<UIPlayDlg> d(dlg);

    // Top bar: wallet left, distance centre, pause right.
    Image* wallet = Img(c, "wallet", kTopLeft, {20, -32}, {184, 60}, Rounded(184, 60, 30), kPanel);
    Img(wallet->transform(), "coin", {0, 0.5f}, {8, 0}, {50, 50}, Disc(), kGold)->rectTransform()->SetPivot({0, 0.5f});
    Img(wallet->transform(), "coin_mark", {0, 0.5f}, {21, 0}, {24, 24}, Icon(Sprite::Icon::Star), Hex("#B8860B"))
        ->rectTransform()
        ->SetPivot({0, 0.5f});
    dlg->textGold = Label(wallet->transform(), "textGold", {1, 0.5f}, {-18, 0}, {118, 60}, "0", 34, kGold,
                          TextAnchor::MiddleRight);
    dlg->textGold->rectTransform()->SetPivot({1, 0.5f});

    Image* distance = Img(c, "distance", kTop, {0, -24}, {300, 96}, Rounded(300, 96, 48), kPanel);
    dlg->textScore = Label(distance->transform(), "textScore", kCenter, {0, 0}, {290, 96}, "0m", 64, kWhite,
                           TextAnchor::MiddleCenter);

    auto [pause, pauseBg] = RoundButton(c, "btnPause", kTopRight, {-24, -24}, 96, kPanel, Sprite::Icon::Pause);
    (void)pauseBg;
    dlg->btnPause = pause;

    // Turbo gauge: eight marks under the distance.
    Image* gauge = Img(c, "gauge", kTop, {0, -132}, {420, 40}, Rounded(420, 40, 20), kTurboBack);
    Image* fill = Img(gauge->transform(), "imgTurbo", kCenter, {0, 0}, {408, 28}, Rounded(408, 28, 14), kTurbo);
    fill->SetFilled(engine::FillMethod::Horizontal, 0, 0.0f);
    dlg->imgTurbo = fill;
    for (int i = 1; i < 8; ++i)
        Img(gauge->transform(), "mark", {0, 0.5f}, {6 + 408.0f * static_cast<float>(i) / 8.0f, 0}, {4, 28}, nullptr, kTurboBack);
    FittedLabel(gauge->transform(), "label", kCenter, {0, 0}, {400, 40}, kTextTurbo, 24, kMinCaption, Hex("#FFFFFF", 0.85f),
                TextAnchor::MiddleCenter);

    // Buff indicators in a row below the face, where the whole width is free for the longer translations.
    struct Indicator {
        const char* name;
        std::int32_t textId;
        Color color;
        float x;
    };
    const Indicator indicators[] = {{"imgAddSpeed", kTextSpeedUp, Hex("#FFB300"), -220},
                                    {"imgMinSpeed", kTextSlowDown, Hex("#43D17A"), 0},
                                    {"imgKeyInverse", kTextKeysSwapped, Hex("#FF4D6A"), 220}};
    std::vector<Text*> pillLabels;
    for (const auto& ind : indicators) {
        Image* pill = Img(c, ind.name, kTop, {ind.x, -244}, {210, 48}, Rounded(210, 48, 24), ind.color);
        pillLabels.push_back(FittedLabel(pill->transform(), "text", kCenter, {0, 0}, {210, 48}, ind.textId, 28,
                                         kMinCaption, kWhite, TextAnchor::MiddleCenter));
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
        Image* bg = Img(c, name, anchor, {x, 60}, {200, 200}, Disc(), Hex("#14203A", 0.55f), true);
        Img(bg->transform(), "ring", kCenter, {0, 0}, {200, 200}, RingSprite(), Hex("#FFFFFF", 0.55f));
        Img(bg->transform(), "icon", kCenter, {0, 0}, {100, 100}, Icon(icon), kWhite);
        auto* pressed = bg->gameObject()->AddComponent<UIButton_Pressed>();
        pressed->SetTargetGraphic(bg);
        pressed->hotkeys = std::move(keys);
        pressed->hotkeyGate = [d] { return d && !d->IsDialogOpen(); };
        return pressed;
    };
    dlg->left = steer("btnLeft", kBottomLeft, 40, Sprite::Icon::ArrowLeft, {Key::Left, Key::A});
    dlg->right = steer("btnRight", kBottomRight, -40, Sprite::Icon::ArrowRight, {Key::Right, Key::D});

    // Missile button between them, with the three rounds it holds.
    auto [missile, missileBg] = RoundButton(c, "btnMissile", kBottom, {0, 90}, 150, kAccent, Sprite::Icon::ArrowUp);
    dlg->btnMissile = missile;
    dlg->imgBtnMissile = missileBg;
    // The play screen paints this disc white when missiles are ready and gray when not, so its
    // arrow takes the accent colour to stay readable on both.
    if (engine::Transform* arrow = missileBg->transform()->Find("icon"))
        if (auto* arrowImage = arrow->gameObject()->GetComponent<Image>()) arrowImage->SetColor(kAccent);
    Image* glow = Img(missileBg->transform(), "glow", kCenter, {0, 0}, {186, 186}, RingSprite(), Hex("#FFE082"));
    dlg->effectBtnMissile = glow->gameObject();
    for (int i = 0; i < 3; ++i) {
        Image* round = Img(c, "missile_" + std::to_string(i), kBottom, {-36.0f + 36.0f * static_cast<float>(i), 262},
                           {26, 44}, Rounded(26, 44, 13), Hex("#FFE082"));
        dlg->missileList.emplace_back(round->gameObject());
    }
    // Space fires like the button does (only when it is interactable).
    missile->shortcut = Key::Space;

    // Screen glow during turbo: cyan edges.
    GameObject* turboFx = GameObject::Create("uiTurboeffect", c);
    turboFx->AddComponent<engine::RectTransform>()->Stretch();
    Img(turboFx->transform(), "left", {0, 0.5f}, {0, 0}, {24, 1280}, nullptr, Hex("#29E3FF", 0.45f))->rectTransform()->SetPivot({0, 0.5f});
    Img(turboFx->transform(), "right", {1, 0.5f}, {0, 0}, {24, 1280}, nullptr, Hex("#29E3FF", 0.45f))->rectTransform()->SetPivot({1, 0.5f});
    dlg->uiTurboeffect = turboFx;

    // Turbo banner and talk bubble; they show together when a turbo starts, so the banner sits below.
    GameObject* fever = Node(c, "feverTime", kCenter, {0, 170}, {680, 150});
    FittedLabel(fever->transform(), "text", kCenter, {0, 0}, {680, 150}, kTextFeverTime, 100, kMinTitle, kTurbo,
                TextAnchor::MiddleCenter);
    dlg->feverTime = fever->AddComponent<UIFeverTime>();

    Image* bubble = Img(c, "talk", kTop, {0, -306}, {600, 84}, Rounded(600, 84, 42), Hex("#FFFFFF", 0.92f));
    auto* talk = bubble->gameObject()->AddComponent<UITalk>();
    Text* talkText = Label(bubble->transform(), "text", kCenter, {0, 0}, {580, 84}, "", 34, Hex("#1B2A4A"), TextAnchor::MiddleCenter);
    talkText->SetOutline(std::nullopt);
    talk->text = talkText;
    dlg->talk = talk;

    // Dialogs.
    GameObject* pauseCard = DialogCard(c, "PauseDlg", kTextPaused, 420);
    auto* pauseDlg = pauseCard->transform()->parent()->gameObject()->AddComponent<UIPauseDlg>();
    Button* resume = CardButton(pauseCard->transform(), "btnPlay", {kCardButtonX, 60}, kTextResume, Hex("#2EC27E"), Sprite::Icon::Play);
    resume->onClick.AddListener([p = engine::Ref<UIPauseDlg>(pauseDlg)] {
        if (p) p->Close();
    });
    Button* toMenu = CardButton(pauseCard->transform(), "btnMenu", {-kCardButtonX, 60}, kTextPauseMenu, Hex("#5C6B8A"), Sprite::Icon::Close);
    SameSize({ButtonLabel(resume), ButtonLabel(toMenu)});
    toMenu->onClick.AddListener([] { GameBaseMgr::Instance()->OpenMainScene(); });
    dlg->pauseDlg = pauseDlg;

    GameObject* resultCard = DialogCard(c, "ResultDlg", kTextGameOver, 420);
    auto* resultDlg = resultCard->transform()->parent()->gameObject()->AddComponent<UIResultDlg>();
    Button* restart = CardButton(resultCard->transform(), "btnRestart", {kCardButtonX, 60}, kTextRestart, kAccent, Sprite::Icon::Play);
    restart->onClick.AddListener([] {
        GameBaseMgr::Instance()->playCount = 0;
        GameBaseMgr::Instance()->OpenPlayScene();
    });
    Button* resultMenu = CardButton(resultCard->transform(), "btnMenu", {-kCardButtonX, 60}, kTextResultMenu, Hex("#5C6B8A"), Sprite::Icon::Close);
    SameSize({ButtonLabel(restart), ButtonLabel(resultMenu)});
    resultMenu->onClick.AddListener([] { GameBaseMgr::Instance()->OpenMainScene(); });
    dlg->resultDlg = resultDlg;

    GameObject* tutCard = DialogCard(c, "TutorialDlg", kTextHowToPlay, 700);
    std::string helpText;
    for (std::int32_t id = kTextTutorialFirst; id <= kTextTutorialLast; ++id) {
        if (!helpText.empty()) helpText += '\n';
        helpText += Tr(id);
    }
    // Between the title and the button, wrapped: the lines are whole sentences.
    Text* help = Label(tutCard->transform(), "help", kCenter, {0, 6}, {kCardWidth - 60, 390}, helpText, 32, kWhite,
                       TextAnchor::MiddleCenter, false);
    help->SetWrap(true);
    help->SetLineSpacing(1.1f);
    label_fit::Fit(*help, kMinButton);
    auto* tutorial = tutCard->transform()->parent()->gameObject()->AddComponent<UITutorialDlg>();
    Button* go = CardButton(tutCard->transform(), "btnStart", {0, 60}, kTextTutorialStart, Hex("#2EC27E"), Sprite::Icon::Play);
    go->onClick.AddListener([t = engine::Ref<UITutorialDlg>(tutorial)] {
        if (t) t->Close();
    });
    dlg->tutorial = tutorial;

    // The fade covers everything, and starts each scene black.
    GameObject* fadeObj = GameObject::Create("fade", c);
    fadeObj->AddComponent<engine::RectTransform>()->Stretch();
    auto* black = fadeObj->AddComponent<Image>();
    black->SetColor(Hex("#000000"));
    black->SetRaycastTarget(false);
    auto* fade = fadeObj->AddComponent<UIFade>();
    fade->img = black;
    dlg->fade = fade;
}

}  // namespace scene
