/*
 * Switches icons by life count; the signed cast lets a negative life hide all.
 */
#include "game/legacy/LifePanel.h"

void LifePanel::UpdateLife(int life) {
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (engine::GameObject* icon = icons[i].get()) icon->SetActive(static_cast<long long>(i) < life);
}
