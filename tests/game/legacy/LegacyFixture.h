#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "FrameSteps.h"
#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Autopilot.h"
#include "engine/input/Input.h"
#include "game/legacy/GameControll.h"
#include "game/legacy/LifePanel.h"
#include "game/legacy/RovovoController.h"
#include "game/legacy/RunnerCourse.h"
#include "scenes/LegacyLook.h"
#include "scenes/LegacyScenes.h"

// An empty world and a private preference folder, so no test touches the player's best.
class LegacyTest : public ::testing::Test, public FrameSteps {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
               ("tl_legacy_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::Application::SetConfigDir(m_dir);
        engine::Preferences::Reload();
        Reset();
    }
    void TearDown() override {
        Reset();
        engine::Autopilot::SetEnabled(false);
        engine::Autopilot::Set(nullptr);
        engine::Application::SetConfigDir({});
        engine::Preferences::Reload();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    static void Reset() {
        engine::World::Get().Reset();
        engine::Input::Reset();
        engine::SceneManager::Reset();
        engine::Time::SetTimeScale(1.0f);
    }

    // A run with no robots but the ones a test places.
    scene::LegacyRunWorld BuildQuietRun() {
        scene::LegacyRunWorld w = scene::BuildLegacyMainScene();
        w.course->makeRobo = nullptr;
        return w;
    }
    static engine::GameObject* PlaceRobo(float x, float z) {
        engine::GameObject* robo = scene::legacy::MakeRobo(nullptr);
        robo->transform()->SetPosition({x, 0, z});
        return robo;
    }

    // The runner's own bot may drive these frames, so each asks it for the command.
    static void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) BotTick();
    }
    // Converts seconds to ticks at 60 per second. The added 0.5 rounds to the nearest tick before
    // the cast truncates, so 1.5 s gives 90; this holds for non-negative times only.
    static constexpr int Seconds(float s) { return static_cast<int>(s * 60.0f + 0.5f); }

    std::filesystem::path prefsFile() const { return engine::Preferences::filePath(); }
    std::filesystem::path m_dir;
};
