#pragma once
// The main scene as the game builds it, in an empty world with a private data folder (save
// file, settings, game-services database) and a fast key derivation; the play scene replaced
// by a marker so a start can be seen landing.
#include <gtest/gtest.h>

#include "MenuTestDir.h"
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
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/SoundMgr.h"
#include "game/GameBaseMgr.h"
#include "scenes/MainScene.h"
#include "services/cloud/LocalCloud.h"
#include "ui/menu/UIMainDlg.h"

class MenuTest : public ::testing::Test {
protected:
    static const std::filesystem::path& dir() { return MenuTestDir(); }
    static inline int playLoads = 0;

    void SetUp() override {
        std::filesystem::remove_all(dir());
        std::filesystem::create_directories(dir());
        tldata::DataEnv::Hooks hooks;
        hooks.privateDataPath = [] { return dir(); };
        tldata::DataEnv::SetHooks(std::move(hooks));
        tldata::DataSettings fast;
        fast.kdfIterations = 1000;
        tldata::DataSettings::Override(fast);
        tldata::savefile::ClearKeyCache();
        engine::Application::SetConfigDir(dir());
        engine::Application::SetDataDir(dir());
        engine::Application::ClearQuitRequest();
        engine::Preferences::Reload();
        engine::Preferences::DeleteAll();
        GameInfoMgr::Instance()->CheckLoad();
        record().Init();
        engine::World::Get().Reset();
        engine::Input::Reset();
        LocalCloud::SetSignInOutcome(SignInOutcome::Success);
        playLoads = 0;
        engine::SceneManager::Register(GameBaseMgr::kPlayScene, [] { ++playLoads; });
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
        record().Init();
        LocalCloud::SetSignInOutcome(SignInOutcome::Success);
        engine::Application::ClearQuitRequest();
        tldata::DataEnv::ClearHooks();
        tldata::DataSettings::Reset();
        tldata::savefile::ClearKeyCache();
        engine::Application::SetConfigDir({});
        engine::Application::SetDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(dir(), ec);
    }

    // The menu after its first frame, the fade-in finished.
    void Build() {
        w = scene::BuildMainScene();
        Tick(70);
    }
    UIMainDlg& menu() { return *w.menu; }

    static void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::Submit({});
            engine::World::Get().Tick();
        }
    }
    static void Press(engine::Key k) {
        engine::InputCommand cmd;
        cmd.Press(k);
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
    // A tap as the pointer gives it: only on screen and interactable.
    template <class B>
    static void Click(const engine::Ref<B>& b) {
        ASSERT_TRUE(b);
        engine::EventSystem::Tap(*b);
    }
    static GameDataManagement& record() { return GameInfoMgr::Instance()->gameData; }
    // The record as the file holds it now.
    static GameDataManagement stored() {
        GameDataManagement fromFile;
        fromFile.Load();
        return fromFile;
    }

    scene::MainWorld w;
};
