#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "FrameSteps.h"
#include "TestSession.h"
#include "data/progress/GameInfoMgr.h"
#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/ActionEffect.h"
#include "game/CarLogic.h"
#include "game/GameBaseMgr.h"
#include "game/SimpleFollow.h"
#include "scenes/PlayScene.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIPlayDlg.h"

// A fresh play scene in an empty world and a fresh session, the tutorial already seen (unless a
// test says otherwise), preferences and the save kept in a private folder so no test touches
// the user's.
class PlayTest : public ::testing::Test, public FrameSteps {
protected:
    scene::PlayWorld w;

    void SetUp() override {
        // The process id too: other checkouts on the machine run the same tests at the same time.
        m_dir = std::filesystem::temp_directory_path() /
               ("tl_play_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Process ids come round again, and a run killed by a timeout leaves its folder behind:
        // start from an empty one, not from another run's save file and game-services file.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        std::filesystem::create_directories(m_dir);
        engine::Application::SetConfigDir(m_dir);
        engine::Application::SetDataDir(m_dir);
        m_session.emplace(m_dir);
        GameInfoMgr::Instance()->CheckLoad();
        engine::Preferences::Reload();
        engine::Preferences::DeleteAll();
        engine::Preferences::SetInt(UITutorialDlg::kPrefKey, m_seenTutorial ? 1 : 0);
        engine::World::Get().Reset();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
        m_session.reset();
        engine::Application::SetConfigDir({});
        engine::Application::SetDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    void Build() { w = scene::BuildPlayScene(); }
    static GameDataManagement& record() { return GameInfoMgr::Instance()->gameData; }
    CarLogic& car() { return *w.car; }
    UIPlayDlg& dlg() { return *w.dlg; }
    float carX() { return w.car->transform()->position().x; }

    bool m_seenTutorial = true;

private:
    std::filesystem::path m_dir;
    std::optional<ScopedSession> m_session;
};
