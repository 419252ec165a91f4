// A bare stand-in for the main menu, so the shops can be opened, played and photographed on
// their own: two buttons (or keys 1 and 2, with --dev-keys) open the car shop and the character
// shop, and the back key closes the open one, as the menu's back key does.
#include <string>

#include "data/strings/TableMgr.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Rotators.h"
#include "scenes/UiKit.h"
#include "scenes/SceneVisuals.h"
#include "scenes/ShopScene.h"
#include "ui/menu/UIShopDlg.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/UIFade.h"

using engine::GameObject;
using engine::Input;
using engine::Key;

namespace scene {
namespace {

using namespace scene::ui;

// Stands in for the menu's logic: it closes the shops at the start and opens or closes them by
// key. The references are filled in by BuildShopTestScene before the scene wakes, and each is
// tested before use.
class ShopTestMenu : public engine::Behaviour {
public:
    engine::Ref<UIShopDlg> shopDlg;
    engine::Ref<UIShopDlg> userDlg;
    engine::Ref<UIFade> fade;

    // BuildShops leaves both dialogs open, so without this the scene would begin with the
    // character shop over everything.
    void Start() override {
        if (userDlg) userDlg->Close();
        if (fade) fade->Open();
        if (shopDlg) shopDlg->Close();
    }

    void Update() override {
        // One press closes one shop, the car shop first. Returning here keeps a number key pressed
        // in the same frame from opening a shop again.
        if (Input::GetBackKeyDown()) {
            if (shopDlg && shopDlg->isOpen())
                shopDlg->Close();
            else if (userDlg && userDlg->isOpen())
                userDlg->Close();
            return;
        }
        // Number keys count only with both shops closed, so one shop is not opened on top of
        // another.
        if (IsShopOpen()) return;
        if (Input::GetKeyDown(Key::Num1) && shopDlg) shopDlg->Open();
        if (Input::GetKeyDown(Key::Num2) && userDlg) userDlg->Open();
    }

    bool IsShopOpen() const { return (shopDlg && shopDlg->isOpen()) || (userDlg && userDlg->isOpen()); }
};

void BuildShopTestScene() {
    TableMgr::Instance()->CheckLoad();
    GameObject* scene = GameObject::Create("ShopTestScene");
    scene->SetActive(false);
    scene->AddComponent<FrameRate>();

    GameObject* light = GameObject::Create("Light", scene->transform());
    light->transform()->SetEulerAngles({45.0f, -30.0f, 0.0f});
    light->AddComponent<engine::Light>();

    GameObject* canvas = GameObject::Create("Canvas", scene->transform());
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    auto* menu = canvas->AddComponent<ShopTestMenu>();
    engine::Transform* c = canvas->transform();
    Img(c, "backdrop", kCenter, {0, 0}, {720, 1280}, nullptr, Hex("#22324F"));
    auto opener = [&](const char* name, float y, std::int32_t textId, auto open) {
        engine::Image* bg = Img(c, name, kCenter, {0, y}, {420, 110}, Rounded(420, 110, 55), kGreen);
        Label(bg->transform(), "label", kCenter, {0, 0}, {400, 100},
              TableMgr::Instance()->stringTable.GetText(textId), 44, kWhite, engine::TextAnchor::MiddleCenter);
        MakeButton(bg)->onClick.AddListener(open);
    };
    const engine::Ref<ShopTestMenu> m(menu);
    opener("btnShop", 80, 406, [m] {
        if (m && m->shopDlg) m->shopDlg->Open();
    });
    opener("btnUser", -80, 407, [m] {
        if (m && m->userDlg) m->userDlg->Open();
    });

    GameObject* stage = GameObject::Create("ShopStage", scene->transform());
    stage->transform()->SetPosition({0, -500, 0});
    const ShopDialogs d = BuildShops(c, stage->transform(), nullptr);

    // Built last, so it covers the shops too.
    GameObject* fadeObj = GameObject::Create("fade", c);
    fadeObj->AddComponent<engine::RectTransform>()->Stretch();
    auto* black = fadeObj->AddComponent<engine::Image>();
    black->SetColor(kBlack);
    black->SetRaycastTarget(false);
    auto* fade = fadeObj->AddComponent<UIFade>();
    fade->img = black;
    d.shopDlg->fade = fade;
    d.userDlg->fade = fade;
    menu->shopDlg = d.shopDlg;
    menu->userDlg = d.userDlg;
    menu->fade = fade;

    scene->SetActive(true);
}

// Registration happens as this constant is initialised at start-up; the scene itself is built only
// when it is asked for by name.
const bool kRegistered = engine::SceneManager::Register("ShopTestScene", &BuildShopTestScene);

}  // namespace
}  // namespace scene
