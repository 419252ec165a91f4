#pragma once
// The car and the driver the next run starts with, as the main menu shows them beside its start
// button: one picture of each item, the chosen one shown alone, and their names. Like every
// label of the menu it reads the progress record each frame, so a purchase or a choice made in
// a shop shows the moment the shop closes.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}  // namespace engine

class UIChosenRide : public engine::Behaviour {
public:
    // Item i's picture; a missing one shows nothing for that item.
    std::vector<engine::Ref<engine::GameObject>> cars;
    std::vector<engine::Ref<engine::GameObject>> drivers;
    engine::Ref<engine::Text> carName;
    engine::Ref<engine::Text> driverName;
    // Item i's name is the table text nameTextId + i.
    std::int32_t carNameTextId = 0;
    std::int32_t driverNameTextId = 0;

    std::int32_t shownCar() const { return m_car; }
    std::int32_t shownDriver() const { return m_driver; }

    void Update() override;

private:
    static void Show(std::vector<engine::Ref<engine::GameObject>>& pictures, std::int32_t index);
    std::int32_t m_car = -1;
    std::int32_t m_driver = -1;
};
