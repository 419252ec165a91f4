#pragma once
// The main scene as the game builds it, on the menu suite's private data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "MenuSuite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/SoundMgr.h"
#include "scenes/MainScene.h"
#include "services/cloud/LocalCloud.h"
#include "ui/menu/UIAccessDlg.h"
#include "ui/menu/UIMainDlg.h"

class MenuTest : public MenuSuiteTest {
protected:
    void SetUp() override {
        std::filesystem::remove_all(dir());
        MenuSuiteTest::SetUp();
        engine::Application::ClearQuitRequest();
        engine::Preferences::DeleteAll();
        // The accessibility page offers itself on a fresh folder; these tests are about the menu.
        engine::Preferences::SetInt(UIAccessDlg::kOfferedKey, 1);
        LocalCloud::SetSignInOutcome(SignInOutcome::Success);
    }
    void TearDown() override {
        MenuSuiteTest::TearDown();
        LocalCloud::SetSignInOutcome(SignInOutcome::Success);
        engine::Application::ClearQuitRequest();
        std::error_code ec;
        std::filesystem::remove_all(dir(), ec);
    }

    // The menu after its first frame, the fade-in finished.
    void Build() {
        w = scene::BuildMainScene();
        Tick(70);
    }
    UIMainDlg& menu() { return *w.menu; }

    // A tap as the pointer gives it: only on screen and interactable.
    template <class B>
    static void Click(const engine::Ref<B>& b) {
        ASSERT_TRUE(b);
        engine::EventSystem::Tap(*b);
    }
    scene::MainWorld w;
};
