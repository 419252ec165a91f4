#pragma once
// What every test of the menu suite stands on: an empty world, a fresh session (TestSession.h),
// a private data folder (save file, settings, game-services database), and the play scene
// replaced by a marker so a start can be seen landing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "FrameSteps.h"
#include "TestSession.h"
#include "data/env/DataEnv.h"
#include "data/progress/GameInfoMgr.h"
#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/GameBaseMgr.h"

class MenuSuiteTest : public ::testing::Test, public FrameSteps {
protected:
    static const std::filesystem::path& dir() {
        static const std::filesystem::path d =
            std::filesystem::temp_directory_path() / ("tl_menu_" + std::to_string(::getpid()));
        return d;
    }
    static inline int playLoads = 0;

    void SetUp() override {
        // A folder of its own, and empty: a process of an earlier test that had this process
        // id may have left its save, its backup and its settings here.
        std::filesystem::remove_all(dir());
        std::filesystem::create_directories(dir());
        tldata::DataEnv::Hooks hooks;
        hooks.privateDataPath = [] { return dir(); };
        tldata::DataEnv::SetHooks(std::move(hooks));
        engine::Application::SetConfigDir(dir());
        engine::Application::SetDataDir(dir());
        m_session.emplace(dir());
        engine::Preferences::Reload();
        GameInfoMgr::Instance()->CheckLoad();
        engine::World::Get().Reset();
        engine::Input::Reset();
        playLoads = 0;
        engine::SceneManager::Register(GameBaseMgr::kPlayScene, [] { ++playLoads; });
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
        m_session.reset();
        tldata::DataEnv::ClearHooks();
        engine::Application::SetConfigDir({});
        engine::Application::SetDataDir({});
        std::error_code ignored;
        std::filesystem::remove_all(dir(), ignored);
    }

    static GameDataManagement& record() { return GameInfoMgr::Instance()->gameData; }
    // The record as the file holds it now.
    static GameDataManagement stored() {
        GameDataManagement fromFile;
        fromFile.Load();
        return fromFile;
    }

  private:
    std::optional<ScopedSession> m_session;
};
