#pragma once
// A private data folder (save file and game-services database), an empty world and a fresh
// session (TestSession.h) for every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TestSession.h"
#include "data/progress/GameInfoMgr.h"
#include "engine/app/Application.h"
#include "engine/core/MainThreadTasks.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tl_services_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetDataDir(dir);
        engine::Application::SetConfigDir(dir);
        session.emplace(dir);
        engine::World::Get().Reset();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
        session.reset();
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
    std::optional<ScopedSession> session;
};
