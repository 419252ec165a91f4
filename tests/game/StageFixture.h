#pragma once
// The play scene with the road generator in it, and helpers to put objects on the road.
#include <functional>

#include "PlayFixture.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Enemy.h"
#include "game/StageContent.h"
#include "game/StageGenerator.h"
#include "game/StageSetup.h"

class StageTest : public PlayTest {
  protected:
    StageGenerator* gen = nullptr;

    void BuildStageScene() {
        Build();
        gen = BuildStage(car());
        ASSERT_NE(gen, nullptr);
    }

    // An object of a template standing on the road at `pos`, handed the run and initialised as
    // its spawn point would.
    Enemy* Spawn(const char* path, engine::Vector3 pos) {
        const engine::GameObject* tmpl = engine::Resources::LoadTemplate(path);
        EXPECT_NE(tmpl, nullptr) << path;
        if (!tmpl) return nullptr;
        engine::GameObject* go = engine::Instantiate(tmpl, pos, engine::Quaternion::identity());
        Enemy* e = go->GetComponent<Enemy>();
        e->run = &dlg().run();
        e->Init(pos);
        return e;
    }

    // Frames until `done` holds (at most `limit`); returns the frames taken or -1.
    static int TickUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (done()) return i;
        }
        return -1;
    }

    // Puts the car at z without it touching what it jumps over.
    void TeleportCar(float z) {
        engine::Vector3 p = car().transform()->position();
        p.z = z;
        car().transform()->SetPosition(p);
    }
    void SetCarContacts(bool on) {
        if (auto* c = car().GetComponent<engine::Collider>()) c->SetEnabled(on);
    }
};
