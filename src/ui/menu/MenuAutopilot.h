#pragma once
// The bot of headless runs across the whole game. Like the bot on the road it looks at the
// screen and acts only by writing input: on the title it waits; on the main menu it takes
// the rewarded advert when offered, buys the cheapest car it can afford and starts a run. The
// play scene's own bot drives and, on the result dialog, continues or restarts; this one only
// takes the menu button there once a few runs are over and no continue is to be had, so the
// menu (and the shop) come round again.
//
// It also keeps the books of the session for the summary: gold picked up on the road, gold
// paid by adverts and gold spent in the shop and on continues, so a run can check the wallet
// in the save file against them.
#include <cstdint>

namespace engine {
class Selectable;
struct InputCommand;
}  // namespace engine

namespace menu_autopilot {

// Installs the session bot (once per process; later calls do nothing). Scenes call it as they
// are built when the run has the autopilot on.
void Install();

// Runs from the main menu before the bot goes back to it.
constexpr int kRunsPerMenuVisit = 2;

// A tap as a finger gives it: down on the first tick, up on the second, over the
// selectable's centre. Begin returns false (and the tapper stays idle) when the selectable
// is not on screen or not interactable.
class Tapper {
public:
    bool busy() const { return m_phase != 0; }
    bool Begin(const engine::Selectable* target);
    void Fill(engine::InputCommand& cmd);

private:
    int m_phase = 0;
    float m_x = 0, m_y = 0;
};

}  // namespace menu_autopilot
