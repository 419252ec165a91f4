#pragma once
// Both shops built as the menu builds them, in an empty world with a private save folder and a
// fast key derivation; the play scene replaced by a marker so a start can be seen landing.
#include <gtest/gtest.h>

#include "MenuSuite.h"
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/env/DataEnv.h"
#include "data/storage/DataSettings.h"
#include "data/progress/GameInfoMgr.h"
#include "data/storage/KeyCache.h"
#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameBaseMgr.h"
#include "scenes/ShopScene.h"
#include "services/cloud/CloudBase.h"
#include "services/cloud/CloudMgr.h"
#include "ui/menu/UIShopDlg.h"
#include "ui/menu/UIShopSlot.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/UIFade.h"

// A signed-in game-services backend that counts the best-score reports it is sent.
class CountingCloud : public CloudBase {
public:
    int scoreReports = 0;
    bool IsLogin() override { return true; }
    void SetScore(std::int64_t, CloudDone done) override {
        ++scoreReports;
        if (done) done(true);
    }
};

class ShopTest : public MenuSuiteTest {
protected:
    // Builds the scene awake with both shops closed, as the menu leaves them before its first frame.
    void Build() {
        engine::GameObject* root = engine::GameObject::Create("MainScene");
        root->SetActive(false);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", root->transform());
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* stage = engine::GameObject::Create("stage", root->transform());
        engine::GameObject* fadeObj = engine::GameObject::Create("fade", canvas->transform());
        fadeObj->AddComponent<engine::RectTransform>()->Stretch();
        fade = fadeObj->AddComponent<UIFade>();
        fade->img = fadeObj->AddComponent<engine::Image>();
        shops = scene::BuildShops(canvas->transform(), stage->transform(), fade.get());
        root->SetActive(true);
        shops.shopDlg->Close();
        shops.userDlg->Close();
        fadeObj->SetActive(false);
    }
    CountingCloud* AttachCloud() {
        auto* cloud = engine::GameObject::Create("cloud")->AddComponent<CountingCloud>();
        CloudMgr::Instance()->SetBackend(cloud);
        return cloud;
    }
    UIShopDlg& cars() { return *shops.shopDlg; }
    UIShopDlg& users() { return *shops.userDlg; }
    UIShopDlg& shop(UIShopDlg::eKIND k) { return k == UIShopDlg::eKIND::car ? cars() : users(); }

    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
    float SlotScale(UIShopDlg& d, int i) { return d.shopslotlist[static_cast<std::size_t>(i)]->transform()->localScale().x; }
    bool Locked(UIShopDlg& d, int i) { return d.shopslotlist[static_cast<std::size_t>(i)]->imgLock->activeSelf(); }

    // One tick of the pointer at a point of the canvas (720 x 1280 here, y up).
    static void Pointer(engine::Vector2 at, bool down, bool pressed = false, bool released = false) {
        engine::InputCommand cmd;
        cmd.pointerX = at.x;
        cmd.pointerY = 1280.0f - at.y;
        cmd.pointerDown = down;
        cmd.pointerPressed = pressed;
        cmd.pointerReleased = released;
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
    // The middle of the strip's grip, where the centred card stands.
    static engine::Vector2 StripMiddle(UIShopDlg& d) {
        const engine::UiRect r =
            d.transform()->Find("stripDrag")->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    // Presses at `from`, moves `dx` canvas units in `ticks` even steps, then lets go there.
    static void Swipe(engine::Vector2 from, float dx, int ticks) {
        Pointer(from, true, true);
        for (int i = 1; i <= ticks; ++i)
            Pointer({from.x + dx * static_cast<float>(i) / static_cast<float>(ticks), from.y}, true);
        Pointer({from.x + dx, from.y}, false, false, true);
    }
    bool ChosenMark(UIShopDlg& d, int i) {
        return d.shopslotlist[static_cast<std::size_t>(i)]->imgChosen->activeSelf();
    }

    scene::ShopDialogs shops;
    engine::Ref<UIFade> fade;
};
