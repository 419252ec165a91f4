// Cost of one contact step on a road of 300 colliders: static triggers laid
// along four lanes over 600 m (coins, items, enemies, kill zones) and a few
// bodies driving through them, as a run looks from the physics side.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include "AllocationCounter.h"

using namespace engine;
using namespace engine::physics;

namespace {

struct Road {
    ContactScene scene;
    LayerMatrix layers;
    std::vector<ContactScene::ProxyId> movers;

    explicit Road(int colliders) {
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> lane(0, 3);
        const float spacing = 600.0f / static_cast<float>(colliders);
        for (int i = 0; i < colliders; ++i) {
            const auto id = scene.Add(nullptr);
            auto& st = scene.state(id);
            const Vector3 c{-1.05f + 0.7f * static_cast<float>(lane(rng)), 0.3f,
                            spacing * static_cast<float>(i)};
            if (i % 3 == 0) {
                Obb b;
                b.center = c;
                b.half = {0.3f, 0.3f, 0.6f};
                st.shape = WorldShape::MakeBox(b);
            } else {
                st.shape = WorldShape::MakeSphere({c, 0.35f});
            }
            st.trigger = true;
            st.body = i % 10 == 0 ? i : -1;  // some enemies carry kinematic bodies
            scene.SetActive(id, true);
        }
        // The car and its missile zone (one body), and two missiles.
        for (int k = 0; k < 4; ++k) {
            const auto id = scene.Add(nullptr);
            auto& st = scene.state(id);
            st.shape = WorldShape::MakeCapsule({{0, 0.3f, 0}, {0, 0.3f, 1.5f}, 0.35f});
            st.body = k < 2 ? 100000 : 100000 + k;
            st.trigger = k == 1;
            scene.SetActive(id, true);
            movers.push_back(id);
        }
    }

    void drive(float z) {
        for (size_t k = 0; k < movers.size(); ++k) {
            auto& c = scene.state(movers[k]).shape.capsule;
            const float x = -0.35f + 0.35f * static_cast<float>(k);
            c.a = {x, 0.3f, z + 2.0f * static_cast<float>(k)};
            c.b = {x, 0.3f, z + 2.0f * static_cast<float>(k) + 1.5f};
        }
    }
};

void BM_ContactStep(benchmark::State& state) {
    Road road(static_cast<int>(state.range(0)));
    float z = 0.0f;
    size_t events = 0;
    for (auto _ : state) {
        road.drive(z);
        z += 0.36f;  // 18 units/s at the 0.02 s step
        if (z > 600.0f) z = 0.0f;
        events += road.scene.Step(road.layers).size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["candidates/step"] = static_cast<double>(road.scene.lastCandidateCount());
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ContactStep)->Arg(300)->Arg(1000);

// The same road built of objects: each collider on its own object under a tile,
// enemies with kinematic bodies, the car with a body, a box and a trigger zone
// child; one physics step (bodies, proxies from transforms, contacts, callbacks).
class Pickup : public Behaviour {
  public:
    void OnTriggerEnter(Collider&) override { ++hits; }
    void OnTriggerStay(Collider&) override { ++stays; }
    long hits = 0;
    long stays = 0;
};

void BM_PhysicsStepObjects(benchmark::State& state) {
    World::Get().Reset();
    const int colliders = static_cast<int>(state.range(0));
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> lane(0, 3);
    const float spacing = 600.0f / static_cast<float>(colliders);
    Transform* tile = nullptr;
    for (int i = 0; i < colliders; ++i) {
        if (i % 30 == 0) tile = GameObject::Create("tile")->transform();
        auto* go = GameObject::Create("spawn", tile);
        go->transform()->SetPosition(
            {-1.05f + 0.7f * static_cast<float>(lane(rng)), 0.3f, spacing * static_cast<float>(i)});
        Collider* c;
        if (i % 3 == 0) {
            c = go->AddComponent<BoxCollider>();
        } else {
            auto* s = go->AddComponent<SphereCollider>();
            s->SetRadius(0.35f);
            c = s;
        }
        c->SetIsTrigger(true);
        if (i % 10 == 0) go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<Pickup>();
    }
    auto* car = GameObject::Create("car");
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    car->AddComponent<BoxCollider>()->SetSize({0.6f, 0.5f, 1.2f});
    auto* zone = GameObject::Create("zone", car->transform());
    auto* zc = zone->AddComponent<BoxCollider>();
    zc->SetSize({3, 1, 8});
    zc->SetCenter({0, 0, 5});
    zc->SetIsTrigger(true);
    auto* pickup = car->AddComponent<Pickup>();

    float z = 0.0f;
    auto step = [&] {
        car->transform()->SetPosition({-0.35f, 0.3f, z});
        z += 0.36f;
        if (z > 600.0f) z = 0.0f;
        Physics::Simulate(0.02f);
    };
    for (int i = 0; i < 2000; ++i) step();  // one lap: every buffer at its working size
    const long long before = bench::AllocationCount();
    pickup->hits = pickup->stays = 0;
    long long steps = 0;
    for (auto _ : state) {
        step();
        ++steps;
    }
    state.counters["allocs/step"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(steps ? steps : 1);
    state.counters["contacts/step"] =
        static_cast<double>(pickup->hits + pickup->stays) / static_cast<double>(steps ? steps : 1);
    World::Get().Reset();
}
BENCHMARK(BM_PhysicsStepObjects)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
