#pragma once
// Saves the progress record when the application is sent to the background and when the game
// quits. Gold goes into the wallet at the moment it is picked up; without these saves a run
// that ended by closing the window, or by the system killing a backgrounded game, lost it.
#include "engine/core/Behaviour.h"

class ProgressSaver : public engine::Behaviour {
public:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // Saves made by this behaviour since the process started (the summary and tests).
    static int savesMade();
};
