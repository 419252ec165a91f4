// A small scene that exercises the loop before the game's own scenes exist: cars spawn on
// random lanes, drive forward at random speeds, crash into slower cars ahead of them in the
// same lane (both are removed) and are retired after a few seconds.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/app/RunSummary.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

constexpr float kLanes[] = {-2.1f, -0.7f, 0.7f, 2.1f};

struct DemoStats {
    std::int64_t spawned = 0;
    std::int64_t crashes = 0;
    std::int64_t retired = 0;
};
DemoStats g_stats;

class DemoCar : public Behaviour {
public:
    float speed = 10.0f;
    int lane = 0;
    bool crashed = false;

    void Update() override { transform()->Translate(Vector3::forward() * (speed * Time::deltaTime())); }
    void OnDestroy() override {
        if (!crashed) ++g_stats.retired;
    }
};

class DemoTraffic : public Behaviour {
public:
    const GameObject* carTemplate = nullptr;

    void Start() override {
        InvokeRepeating([this] { Spawn(); }, 0.0f, 0.2f);
        StartCoroutine(Waves());
    }

    void FixedUpdate() override {
        // A car that catches up with one ahead in its lane crashes into it.
        cars_.clear();
        for (const auto& p : World::Get().objects()) {
            if (!p || p->isPendingDestroy()) continue;
            if (auto* c = p->GetComponent<DemoCar>()) cars_.push_back(c);
        }
        for (DemoCar* a : cars_) {
            for (DemoCar* b : cars_) {
                if (a == b || a->crashed || b->crashed || a->lane != b->lane) continue;
                const float dz = b->transform()->position().z - a->transform()->position().z;
                if (dz > 0.0f && dz < 1.0f) {
                    a->crashed = b->crashed = true;
                    ++g_stats.crashes;
                    Destroy(a->gameObject());
                    Destroy(b->gameObject());
                }
            }
        }
    }

private:
    Coroutine Waves() {
        for (;;) {
            co_await WaitForSeconds{2.0f};
            Time::SetTimeScale(0.5f);  // a slow-motion beat, as after a crash
            co_await WaitForSecondsRealtime{0.5f};
            Time::SetTimeScale(1.0f);
        }
    }

    void Spawn() {
        GameObject* car = Instantiate(carTemplate, transform());
        auto* c = car->GetComponent<DemoCar>();
        c->lane = Random::Range(0, 4);
        c->speed = Random::Range(6.0f, 14.0f);
        car->transform()->SetLocalPosition({kLanes[c->lane], 0.0f, 0.0f});
        Destroy(car, 4.0f);
        ++g_stats.spawned;
    }

    std::vector<DemoCar*> cars_;
};

void BuildDemo() {
    g_stats = {};
    // Templates outlive scenes; make it once per world.
    static Ref<GameObject> tmpl;
    if (!tmpl) {
        tmpl = GameObject::CreateTemplate("DemoCar");
        tmpl->AddComponent<DemoCar>();
    }
    auto* traffic = GameObject::Create("Traffic")->AddComponent<DemoTraffic>();
    traffic->carTemplate = tmpl.get();
    static bool finisherAdded = false;
    if (finisherAdded) return;
    finisherAdded = true;
    RunSummary::AddFinisher([] {
        RunSummary::Set("demo_spawned", g_stats.spawned);
        RunSummary::Set("demo_crashes", g_stats.crashes);
        RunSummary::Set("demo_retired", g_stats.retired);
        RunSummary::Set("demo_alive", static_cast<std::int64_t>(World::Get().objectCount()));
    });
}

const bool kRegistered = SceneManager::Register("Demo", &BuildDemo);

}  // namespace
