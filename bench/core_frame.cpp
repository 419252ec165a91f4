// One frame of the object model as a run loads it: 1,000 active behaviours doing a little
// work each in Update/LateUpdate, a few coroutines and invokes, and 300 trigger colliders on
// road tiles with a kinematic car driving through them. Also counts heap allocations per
// frame once the scene is warm (goal: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include "AllocationCounter.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
  public:
    float speed = 90.0f;
    void Update() override { transform()->Rotate({0.0f, speed * Time::deltaTime(), 0.0f}); }
};

class Bobber : public Behaviour {
  public:
    float phase = 0.0f;
    void Update() override {
        phase += Time::deltaTime();
        Vector3 p = transform()->localPosition();
        p.y = 0.1f * static_cast<float>(static_cast<int>(phase * 10.0f) % 3);
        transform()->SetLocalPosition(p);
    }
    void LateUpdate() override { phase = phase > 100.0f ? 0.0f : phase; }
};

class Driver : public Behaviour {
  public:
    void FixedUpdate() override { transform()->Translate({0.0f, 0.0f, 20.0f * Time::deltaTime()}); }
    void Update() override {
        if (transform()->position().z > 590.0f) transform()->SetPosition({0.0f, 0.3f, 0.0f});
    }
};

// Waits in a coroutine, as blinking and timed effects do.
class Blinker : public Behaviour {
  public:
    bool on = false;
    void Start() override { StartCoroutine(Blink()); }
    Coroutine Blink() {
        for (;;) {
            co_await WaitForSeconds{0.25f};
            on = !on;
        }
    }
};

void BuildScene(bool withColliders) {
    World::Get().Reset();
    Random::InitState(7);
    // 1,000 behaviours on 500 objects spread over 20 tiles.
    std::vector<GameObject*> tiles;
    for (int t = 0; t < 20; ++t) {
        GameObject* tile = GameObject::Create("Tile");
        tile->transform()->SetPosition({0.0f, 0.0f, 30.0f * static_cast<float>(t)});
        tiles.push_back(tile);
    }
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("Thing", tiles[static_cast<std::size_t>(i % 20)]->transform());
        go->transform()->SetLocalPosition({Random::Range(-2.1f, 2.1f), 0.3f, Random::Range(0.0f, 30.0f)});
        go->AddComponent<Spinner>();
        if (i % 50 == 0) {
            go->AddComponent<Blinker>();
        } else {
            go->AddComponent<Bobber>();
        }
        if (withColliders && i < 300) {
            auto* c = go->AddComponent<SphereCollider>();
            c->SetRadius(0.35f);
            c->SetIsTrigger(true);
        }
    }
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<Driver>();
    if (withColliders) {
        car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        car->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 2.0f});
    }
    // Warm: first frames run Start, fill the contact lists and grow every buffer once.
    for (int i = 0; i < 240; ++i) World::Get().Tick();
}

// Ticks the warm world once per iteration and reports its size and the heap allocations a frame makes.
void TimeFrames(benchmark::State& state) {
    long long allocs = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        World::Get().Tick();
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["behaviours"] = static_cast<double>(World::Get().behaviourCount());
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    World::Get().Reset();
}

void BM_CoreFrame(benchmark::State& state) {
    BuildScene(state.range(0) != 0);
    TimeFrames(state);
}
// Arg 0: behaviours only; arg 1: with the 300 colliders and the car's body.
BENCHMARK(BM_CoreFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same, plus 3,000 behaviours on pooled (inactive) tiles, as the road keeps them: they
// should cost next to nothing.
void BM_CoreFramePooled(benchmark::State& state) {
    BuildScene(true);
    for (int t = 0; t < 30; ++t) {
        GameObject* tile = GameObject::Create("PooledTile");
        for (int i = 0; i < 50; ++i) {
            GameObject* go = GameObject::Create("Thing", tile->transform());
            go->AddComponent<Spinner>();
            go->AddComponent<Bobber>();
        }
        tile->SetActive(false);
    }
    for (int i = 0; i < 60; ++i) World::Get().Tick();
    TimeFrames(state);
}
BENCHMARK(BM_CoreFramePooled)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
