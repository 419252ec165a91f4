#include "scenes/MainScene.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/input/Autopilot.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameBaseMgr.h"
#include "game/Rotators.h"
#include "scenes/MenuDialogsUi.h"
#include "scenes/UiKit.h"
#include "scenes/MenuLargeText.h"
#include "scenes/MenuRide.h"
#include "scenes/SceneVisuals.h"
#include "scenes/ShopScene.h"
#include "engine/render/Camera.h"
#include "ui/menu/MenuAutopilot.h"
#include "ui/menu/UIBoardDlgs.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIOptionDlg.h"
#include "ui/menu/UISaveFileDlg.h"
#include "ui/menu/UIAccessDlg.h"
#include "ui/play/UIHighContrast.h"
#include "ui/play/UIReadingScale.h"
#include "scenes/AccessPage.h"
#include "ui/menu/MenuBoards.h"
#include "ui/menu/MenuTexts.h"
#include "ui/menu/UIAds.h"
#include "ui/menu/UIAdsButton.h"
#include "ui/menu/UIIntroDlg.h"
#include "ui/menu/UIMainDlg.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/ProgressSaver.h"

using engine::GameObject;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using namespace scene::ui;
namespace mt = menu_texts;

namespace scene {
namespace {

// A night road running up the screen behind the menu, with its lane marks.
void Backdrop(engine::Transform* c) {
    GameObject* sky = GameObject::Create("backdrop", c);
    sky->AddComponent<engine::RectTransform>()->Stretch();
    sky->AddComponent<engine::Image>()->SetColor(Hex("#0E1830"));
    Img(c, "glow", kTop, {0, 0}, {1400, 700}, Disc(), Hex("#233C73", 0.55f));
    Img(c, "road", kBottom, {0, 0}, {560, 1400}, nullptr, Hex("#1A2233"));
    for (float x : {-280.0f, 280.0f}) Img(c, "kerb", kBottom, {x, 0}, {14, 1400}, nullptr, WithAlpha(kAccent, 0.7f));
    for (float x : {-140.0f, 0.0f, 140.0f})
        for (int i = 0; i < 12; ++i)
            Img(c, "mark", kBottom, {x, 30.0f + 120.0f * static_cast<float>(i)}, {8, 60}, nullptr, WithAlpha(kWhite, 0.25f));
}

// A wide shop button: its name, and how many the player has.
engine::Button* ShopButton(engine::Transform* c, const char* name, Vector2 pos, std::int32_t titleId,
                           std::int32_t countId, engine::Ref<Text>& count) {
    ButtonParts p = CaptionButton(c, name, kCenter, pos, {320, 150}, titleId, kPanelLight, std::nullopt, 34);
    engine::RectTransform* caption = p.caption->rectTransform();
    caption->Place(kTop, {0, -18}, {290, 56});
    Fit(p.caption, kMinButton);
    TableLabel(p.face->transform(), "countLabel", kBottom, {-40, 22}, {190, 50}, countId, 28, kMinCaption,
               kSoftText, TextAnchor::MiddleRight);
    Text* digits = Label(p.face->transform(), "count", kBottom, {100, 22}, {80, 50}, "1", 40, kGold,
                         TextAnchor::MiddleLeft);
    count = digits;
    return p.button;
}

}  // namespace

MainWorld BuildMainScene(Session& session) {
    GameBaseMgr::In(session);
    GameObject* root = GameObject::Create(GameBaseMgr::kMainScene);
    root->SetActive(false);
    root->AddComponent<FrameRate>();
    root->AddComponent<ProgressSaver>();
    GameObject* canvasObj = GameObject::Create("Canvas", root->transform());
    canvasObj->AddComponent<engine::Canvas>();
    engine::Transform* c = canvasObj->transform();
    Backdrop(c);

    auto* menu = canvasObj->AddComponent<UIMainDlg>();
    // The menu's own buttons hang from one root, so the keys move between them and nothing else.
    GameObject* menuRoot = GameObject::Create("menu", c);
    menuRoot->AddComponent<engine::RectTransform>()->Stretch();
    engine::Transform* m = menuRoot->transform();

    // Wallet left, options right.
    engine::Image* wallet = Panel(m, "wallet", kTopLeft, {20, -28}, {260, 70}, kPanel, 35);
    Img(wallet->transform(), "coin", kLeft, {8, 0}, {56, 56}, Disc(), kGold)->rectTransform()->SetPivot({0, 0.5f});
    Img(wallet->transform(), "coin_mark", kLeft, {22, 0}, {28, 28}, Icon(Sprite::Icon::Star), kCoinMark)
        ->rectTransform()
        ->SetPivot({0, 0.5f});
    menu->textGold = Label(wallet->transform(), "textGold", kRight, {-20, 0}, {176, 64}, "0", 38, kGold,
                           TextAnchor::MiddleRight);
    menu->btnCredit = CaptionButton(m, "btnCredit", kTopRight, {-20, -28}, {230, 70}, mt::kOptions, kPanel,
                                    std::nullopt, 32).button;

    TableLabel(m, "title", kTop, {0, -140}, {680, 130}, mt::kTitle, 104, 60, kGold, TextAnchor::MiddleCenter);

    engine::Image* best = Panel(m, "best", kTop, {0, -290}, {420, 130}, kPanel, 36);
    // Caption and figure split the panel between them, so either may grow to its box with
    // large text without running into the other.
    TableLabel(best->transform(), "label", kTop, {0, -10}, {380, 44}, mt::kBestScore, 30, kMinCaption,
               kSoftText, TextAnchor::MiddleCenter);
    menu->textHightScore = Label(best->transform(), "textHightScore", kBottom, {0, 8}, {380, 68}, "0", 60, kWhite,
                                 TextAnchor::MiddleCenter);

    ButtonParts start = CaptionButton(m, "btnStart", kCenter, {0, 110}, {460, 140}, mt::kStart, kGreen,
                                      Sprite::Icon::Play, 60);
    menu->btnStart = start.button;

    // What the start button drives away with, right under it.
    BuildChosenRide(m, root->transform(), {0, -17});

    menu->btnShop = ShopButton(m, "btnShop", {-170, -150}, mt::kCarShop, mt::kCars, menu->textCarCount);
    menu->btnUser = ShopButton(m, "btnUser", {170, -150}, mt::kCharacterShop, mt::kCharacters, menu->textUserCount);

    ButtonParts rank = CaptionButton(m, "btnRank", kCenter, {-170, -310}, {320, 100}, mt::kRanking, kSlate,
                                     Sprite::Icon::Star);
    ButtonParts achievement = CaptionButton(m, "btnAchievement", kCenter, {170, -310}, {320, 100},
                                            mt::kAchievements, kSlate, Sprite::Icon::Check);
    SameSize({rank.caption, achievement.caption});
    menu->btnRank = rank.button;
    menu->btnAchievement = achievement.button;

    // The advert button rides on the strip above where a banner would sit.
    GameObject* strip = Node(m, "adsStrip", kBottom, {0, 150}, {680, 110});
    auto* adsStrip = strip->AddComponent<UIAds>();
    adsStrip->on = 150;
    adsStrip->off = 40;
    ButtonParts ads = CaptionButton(strip->transform(), "btnAds", kCenter, {0, 0}, {560, 104}, mt::kAdsReward,
                                    Hex("#E09B00"), Sprite::Icon::Play, 36);
    menu->btnAds = ads.button;
    auto* offer = ads.button->gameObject()->AddComponent<UIAdsButton>();
    offer->caption = ads.caption;
    offer->gold = static_cast<std::int32_t>(UIMainDlg::kAdsRewardGold);
    offer->readyTextId = mt::kAdsReward;
    offer->loadingTextId = mt::kAdsLoading;
    menu->adsOffer = offer;

    menu->menuScope = Focusable(menuRoot);
    menu->menuScope->preferred = {menu->btnStart};
    LargeMainMenu(menuRoot);

    // Dialogs, in drawing order: the shops, the boards, then the small dialogs on top.
    // The shops' car stands stand far below anything a menu camera could see.
    GameObject* light = GameObject::Create("Light", root->transform());
    light->transform()->SetEulerAngles({45.0f, -30.0f, 0.0f});
    light->AddComponent<engine::Light>();
    GameObject* stage = GameObject::Create("ShopStage", root->transform());
    stage->transform()->SetPosition({0, -500, 0});
    GameObject* fadeObj = Fade(c);
    auto* fade = fadeObj->GetComponent<UIFade>();
    const ShopDialogs shops = BuildShops(c, stage->transform(), fade);
    menu->shopDlg = shops.shopDlg;
    menu->userDlg = shops.userDlg;
    menu->rankDlg = BuildRankDlg(c);
    menu->achievementDlg = BuildAchievementDlg(c);
    menu->optionDlg = BuildOptionDlg(c);
    menu->saveFileDlg = BuildSaveFileDlg(c);
    menu->creditDlg = BuildCreditDlg(c);
    menu->exitDlg = BuildExitDlg(c);
    menu->accessDlg = BuildAccessDlg(c);
    c->gameObject()->AddComponent<UIAccessOffer>()->page = menu->accessDlg;
    c->gameObject()->AddComponent<UIReadingScale>();

    // Under the advert button, where no button stands (the strip a banner would take).
    engine::Image* bubble = Panel(c, "notice", kBottom, {0, 28}, {640, 108}, WithAlpha(kWhite, 0.94f), 40);
    auto* talk = bubble->gameObject()->AddComponent<UITalk>();
    Text* noticeText = Label(bubble->transform(), "text", kCenter, {0, 0}, {600, 100}, "", 30, kPanelSolid,
                             TextAnchor::MiddleCenter);
    noticeText->SetOutline(std::nullopt);
    // One line, shrunk to fit: the table has no say where a long sentence may break.
    noticeText->SetWrap(false);
    talk->textTalk = noticeText;
    talk->showTime = 3.0f;
    menu->notice = talk;
    c->gameObject()->AddComponent<UIHighContrast>();

    // Last, so it covers everything.
    fadeObj->transform()->SetAsLastSibling();
    menu->fade = fade;

    menu_boards::Attach(menu);
    if (engine::Autopilot::enabled()) menu_autopilot::Install();

    root->SetActive(true);
    return {engine::Ref<UIMainDlg>(menu)};
}

engine::Ref<UIIntroDlg> BuildIntroScene(Session& session) {
    GameBaseMgr::In(session);
    GameObject* root = GameObject::Create(kIntroScene);
    root->SetActive(false);
    root->AddComponent<FrameRate>();
    GameObject* canvasObj = GameObject::Create("Canvas", root->transform());
    canvasObj->AddComponent<engine::Canvas>();
    engine::Transform* c = canvasObj->transform();
    Backdrop(c);
    TableLabel(c, "title", kCenter, {0, 120}, {680, 160}, mt::kTitle, 116, 60, kGold, TextAnchor::MiddleCenter);
    Panel(c, "stripe", kCenter, {0, 10}, {360, 12}, kAccent, 6);
    TableLabel(c, "loading", kBottom, {0, 160}, {600, 60}, mt::kLoading, 34, kMinCaption, kSoftText,
               TextAnchor::MiddleCenter);
    auto* intro = canvasObj->AddComponent<UIIntroDlg>();
    intro->fade = Fade(c)->GetComponent<UIFade>();
    if (engine::Autopilot::enabled()) menu_autopilot::Install();
    root->SetActive(true);
    return engine::Ref<UIIntroDlg>(intro);
}

static const bool kMainRegistered = engine::SceneManager::Register(GameBaseMgr::kMainScene, [] { BuildMainScene(Session::Current()); });
static const bool kIntroRegistered = engine::SceneManager::Register(kIntroScene, [] { BuildIntroScene(Session::Current()); });

}  // namespace scene
