#pragma once
// The bot of headless runs, before and between runs. Like the bot on the road it looks at
// the screen and acts only by writing input: on the title it waits; on the main menu it takes
// the rewarded advert when offered, buys the cheapest car it can afford, then starts a run.
#include <cstdint>

namespace engine {
class Selectable;
struct InputCommand;
}  // namespace engine

namespace menu_autopilot {

void InstallForIntro();
void InstallForMenu();

// A tap as a finger gives it: down on the first tick, up on the second, over the
// selectable's centre. Returns false (and writes nothing) when it is not on screen.
class Tapper {
public:
    // True while a tap is under way (the release is still to come).
    bool busy() const { return m_phase != 0; }
    bool Begin(const engine::Selectable* target);
    void Fill(engine::InputCommand& cmd);

private:
    int m_phase = 0;
    float m_x = 0, m_y = 0;
};

}  // namespace menu_autopilot
