// Cost of one contact step on a road of 300 colliders: static triggers laid
// along four lanes over 600 m (coins, items, enemies, kill zones) and a few
// bodies driving through them, as a run looks from the physics side.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/physics/ContactScene.h"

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
            const Vector3 c{-1.05f + 0.7f * static_cast<float>(lane(rng)), 0.3f, spacing * static_cast<float>(i)};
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
            st.active = true;
        }
        // The car and its missile zone (one body), and two missiles.
        for (int k = 0; k < 4; ++k) {
            const auto id = scene.Add(nullptr);
            auto& st = scene.state(id);
            st.shape = WorldShape::MakeCapsule({{0, 0.3f, 0}, {0, 0.3f, 1.5f}, 0.35f});
            st.body = k < 2 ? 100000 : 100000 + k;
            st.trigger = k == 1;
            st.active = true;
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
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ContactStep)->Arg(300)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
