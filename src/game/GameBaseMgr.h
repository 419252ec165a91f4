#pragma once
// The one manager that outlives every scene: the lane table, and the play counter that
// prices continues. Scenes are switched only through it so the counter stays true.
#include <array>
#include <cstdint>

#include "framework/PersistentManager.h"

// Created on first use (Instance()) on its own object "GameBaseMgr", which survives scene loads.
class GameBaseMgr : public PersistentManager<GameBaseMgr> {
public:
    static constexpr const char* kObjectName = "GameBaseMgr";

    // World x of a lane; an index at or past the lane count reads as lane 0, and so does a
    // negative one (no caller passes it, but a bad index must not read outside the table).
    float GetLine(int _index) const;
    int getMaxLine() const { return static_cast<int>(m_x_list.size()); }

    // +1 to the play counter, then the play scene.
    void OpenPlayScene();
    // Counter back to 0, then the main menu.
    void OpenMainScene();

    // Plays since the player last came from the main menu; continues add to it too.
    std::int32_t playCount = 0;

    static constexpr const char* kPlayScene = "PlayScene";
    static constexpr const char* kMainScene = "MainScene";

private:
    std::array<float, 4> m_x_list{-2.1f, -0.7f, 0.7f, 2.1f};
};
