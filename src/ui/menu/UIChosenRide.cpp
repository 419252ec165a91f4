#include "ui/menu/UIChosenRide.h"

#include "data/progress/GameInfoMgr.h"
#include "data/strings/TableMgr.h"
#include "engine/ui/Text.h"

namespace {

void SetName(const engine::Ref<engine::Text>& label, std::int32_t textId) {
    if (!label) return;
    const std::string text = TableMgr::Instance()->stringTable.GetText(textId);
    if (label->text() != text) label->SetText(text);
}

}  // namespace

void UIChosenRide::Show(std::vector<engine::Ref<engine::GameObject>>& pictures, std::int32_t index) {
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i]) pictures[i]->SetActive(static_cast<std::int32_t>(i) == index);
}

void UIChosenRide::Update() {
    const GameDataManagement& record = GameInfoMgr::Instance()->gameData;
    if (record.carIndex != m_car) {
        m_car = record.carIndex;
        Show(cars, m_car);
        SetName(carName, carNameTextId + m_car);
    }
    if (record.userIndex != m_driver) {
        m_driver = record.userIndex;
        Show(drivers, m_driver);
        SetName(driverName, driverNameTextId + m_driver);
    }
}
