#include "game/StageSetup.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/CarLogic.h"
#include "game/Car_missile_trigger.h"
#include "game/StageAutopilot.h"
#include "game/StageContent.h"
#include "game/StageGenerator.h"

namespace {
// Far enough that a tile appears inside the camera's fog rather than popping up in view.
constexpr int kTilesAhead = 6;
}  // namespace

StageGenerator* BuildStage(CarLogic& car) {
    std::string error;
    if (!stage_content::Register(&error)) {
        engine::log::Error("road data: %s", error.c_str());
        return nullptr;
    }
    engine::Transform* parent = car.transform()->parent();
    if (parent)
        if (engine::Transform* existing = parent->Find("StageGenerator"))
            return existing->gameObject()->GetComponent<StageGenerator>();

    // Enemies decide contacts with the car; the car needs a body and a shape for them to see it.
    engine::GameObject* carObj = car.gameObject();
    if (!carObj->GetComponent<engine::Rigidbody>()) {
        auto* body = carObj->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        car.m_rigidbody = body;
    }
    if (!carObj->GetComponent<engine::Collider>()) {
        auto* shape = carObj->AddComponent<engine::BoxCollider>();
        shape->SetCenter(engine::Vector3(0.0f, 0.5f, 0.0f));
        shape->SetSize(engine::Vector3(1.1f, 1.0f, 2.8f));
    }

    engine::GameObject* genObj = engine::GameObject::Create("StageGenerator", parent);
    auto* gen = genObj->AddComponent<StageGenerator>();
    gen->character = car.transform();
    gen->run = car.run;
    gen->preInstantiate = kTilesAhead;
    const auto sets = stage_content::TileSets();
    std::vector<const engine::GameObject*>* fields[] = {
        &gen->stageTips,    &gen->stageTips_1,  &gen->stageTips_2,  &gen->stageTips_3,  &gen->stageTips_4,
        &gen->stageTips_5,  &gen->stageTips_6,  &gen->stageTips_7,  &gen->stageTips_8,  &gen->stageTips_9,
        &gen->stageTips_10, &gen->stageTips_11, &gen->stageTips_12, &gen->stageTips_13, &gen->stageTips_14,
        &gen->stageTips_15, &gen->stageTips_16};
    for (std::size_t i = 0; i < sets.size(); ++i) *fields[i] = sets[i];

    // The zone reaching ahead of the car over all four lanes, shut until a missile is fired.
    engine::GameObject* zone = engine::GameObject::Create("missile_zone", car.transform());
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetCenter(engine::Vector3(0.0f, 0.8f, 45.0f));
    box->SetSize(engine::Vector3(7.0f, 3.0f, 80.0f));
    box->SetIsTrigger(true);
    car.missile_check = zone->AddComponent<Car_missile_trigger>();
    car.missile_check->car = &car;
    zone->SetActive(false);

    car.missile = engine::Resources::LoadTemplate(stage_content::kMissileTemplate);
    if (car.missile_list.empty()) {
        const engine::Vector3 points[] = {{-0.45f, 0.9f, 0.8f}, {0.45f, 0.9f, 0.8f}, {0.0f, 1.2f, 0.4f}};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* p =
                engine::GameObject::Create("missile_" + std::to_string(i), car.transform());
            p->transform()->SetLocalPosition(points[i]);
            car.missile_list.emplace_back(p->transform());
        }
    }
    StageAutopilot::InstallFor(*gen);
    return gen;
}
