#pragma once
// A fresh play scene with the road, its motion setting chosen, and nothing standing on the
// road but what the test puts there.
#include "framework/AccessSettings.h"
#include "game/StageFixture.h"

class EmptyRoadTest : public StageTest {
protected:
    void BuildEmptyRoad(bool reducedMotion) {
        TearDown();
        SetUp();
        AccessSettings s;
        s.reducedMotion = reducedMotion;
        AccessSettings::Apply(s);
        BuildStageScene();
        SetCarContacts(true);
        Tick(5);
        for (const auto& go : engine::World::Get().objects())
            if (go->GetComponent<Enemy>()) go->SetActive(false);
    }
};
