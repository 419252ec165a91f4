#pragma once
// What every test of the menu suite stands on: an empty world, a private data folder (save
// file, settings, game-services database) with a fast key derivation, and the play scene
// replaced by a marker so a start can be seen landing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FrameSteps.h"
#include "data/env/DataEnv.h"
#include "data/progress/GameInfoMgr.h"
#include "data/storage/DataSettings.h"
#include "data/storage/KeyCache.h"
#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/GameBaseMgr.h"

class MenuSuiteTest : public ::testing::Test, public FrameSteps {
protected:
    // One folder for the process: the record fixes its file path when it is first made.
    static const std::filesystem::path& dir() {
        static const std::filesystem::path d =
            std::filesystem::temp_directory_path() / ("tl_menu_" + std::to_string(::getpid()));
        return d;
    }
    static inline int playLoads = 0;

    void SetUp() override {
        std::filesystem::create_directories(dir());
        std::filesystem::remove(dir() / "gamedata.bytes");
        tldata::DataEnv::Hooks hooks;
        hooks.privateDataPath = [] { return dir(); };
        tldata::DataEnv::SetHooks(std::move(hooks));
        tldata::DataSettings fast;
        fast.kdfIterations = 1000;
        tldata::DataSettings::Override(fast);
        tldata::savefile::ClearKeyCache();
        engine::Application::SetConfigDir(dir());
        engine::Application::SetDataDir(dir());
        engine::Preferences::Reload();
        GameInfoMgr::Instance()->CheckLoad();
        record().Init();
        engine::World::Get().Reset();
        engine::Input::Reset();
        playLoads = 0;
        engine::SceneManager::Register(GameBaseMgr::kPlayScene, [] { ++playLoads; });
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
        record().Init();
        tldata::DataEnv::ClearHooks();
        tldata::DataSettings::Reset();
        tldata::savefile::ClearKeyCache();
        engine::Application::SetConfigDir({});
        engine::Application::SetDataDir({});
    }

    static GameDataManagement& record() { return GameInfoMgr::Instance()->gameData; }
    // The record as the file holds it now.
    static GameDataManagement stored() {
        GameDataManagement fromFile;
        fromFile.Load();
        return fromFile;
    }
};
