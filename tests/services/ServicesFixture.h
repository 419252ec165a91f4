#pragma once
// A private data folder (save file and game-services database), fast key derivation, an empty
// world and a fresh progress record for every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/storage/DataSettings.h"
#include "data/progress/GameInfoMgr.h"
#include "data/storage/KeyCache.h"
#include "engine/app/Application.h"
#include "engine/core/MainThreadTasks.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder for the whole process: the progress record fixes its file's path when it
        // is first made, so every test must find the same folder (emptied in between).
        dir = std::filesystem::temp_directory_path() / ("tl_services_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetDataDir(dir);
        engine::Application::SetConfigDir(dir);
        tldata::DataSettings fast;
        fast.kdfIterations = 1000;
        tldata::DataSettings::Override(fast);
        tldata::savefile::ClearKeyCache();
        engine::World::Get().Reset();
        engine::Input::Reset();
        record().Init();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
        record().Init();
        tldata::DataSettings::Reset();
        tldata::savefile::ClearKeyCache();
        engine::Application::SetDataDir({});
        engine::Application::SetConfigDir({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static GameDataManagement& record() { return GameInfoMgr::Instance()->gameData; }
    static void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::Submit({});
            engine::World::Get().Tick();
        }
    }

    std::filesystem::path dir;
};
