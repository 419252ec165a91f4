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
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

// Lane centres along x. DemoCar::lane indexes this table, and LaneMaterial uses the same number
// for its colours and materials, so all three need an entry for each lane Spawn can draw.
constexpr float kLanes[] = {-2.1f, -0.7f, 0.7f, 2.1f};

// Counts for one build of the scene: BuildDemo zeroes them, the cars and the traffic add to them,
// and the run summary reads them at the end.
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
    // A crashed car was already counted by FixedUpdate, so only a car destroyed with the flag
    // still false counts as retired.
    void OnDestroy() override {
        if (!crashed) ++g_stats.retired;
    }
};

class DemoTraffic : public Behaviour {
  public:
    const GameObject* carTemplate = nullptr;

    // Five cars a second, the first without delay. Each lives at most 4 seconds, so about 20 are
    // on the road at once.
    void Start() override {
        InvokeRepeating([this] { Spawn(); }, 0.0f, 0.2f);
        StartCoroutine(Waves());
    }

    void FixedUpdate() override {
        // A car that catches up with one ahead in its lane crashes into it.
        m_cars.clear();
        for (const auto& p : World::Get().objects()) {
            if (!p || p->isPendingDestroy()) continue;
            if (auto* c = p->GetComponent<DemoCar>()) m_cars.push_back(c);
        }
        for (DemoCar* a : m_cars) {
            for (DemoCar* b : m_cars) {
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
            // Waits in real time: at half speed a scaled wait of 0.5 would last a full second.
            co_await WaitForSecondsRealtime{0.5f};
            Time::SetTimeScale(1.0f);
        }
    }

    void Spawn() {
        GameObject* car = Instantiate(carTemplate, transform());
        auto* c = car->GetComponent<DemoCar>();
        c->lane = Random::Range(0, 4);
        c->speed = Random::Range(6.0f, 14.0f);
        // A height of 0.3 is half the 0.6 box, which puts the car's underside on the road.
        car->transform()->SetLocalPosition({kLanes[c->lane], 0.3f, 0.0f});
        car->GetComponent<MeshRenderer>()->SetSharedMaterial(LaneMaterial(c->lane));
        // At 6 to 14 units a second, 4 seconds take a car 24 to 56 units down the road.
        Destroy(car, 4.0f);
        ++g_stats.spawned;
    }

    static std::shared_ptr<Material> LaneMaterial(int lane) {
        static const Color kColors[] = {Color::fromBytes(230, 80, 60), Color::fromBytes(240, 200, 60),
                                        Color::fromBytes(80, 180, 240), Color::fromBytes(120, 220, 120)};
        static std::shared_ptr<Material> materials[4];
        // Made on the lane's first car and then shared by the later ones, so spawning does not add
        // a material per car.
        if (!materials[lane]) materials[lane] = Material::Make(kColors[lane]);
        return materials[lane];
    }

    std::vector<DemoCar*> m_cars;
};

void BuildDemo() {
    g_stats = {};
    // Templates outlive scenes; make it once per world.
    static Ref<GameObject> tmpl;
    if (!tmpl) {
        tmpl = GameObject::CreateTemplate("DemoCar");
        // Spawn fetches both components from the clone without a null check, so the template must
        // carry them.
        tmpl->AddComponent<DemoCar>();
        tmpl->AddComponent<MeshRenderer>()->SetMesh(Mesh::Box({0.9f, 0.6f, 1.6f}));
    }
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0.0f, 7.0f, -9.0f});
    camera->transform()->LookAt({0.0f, 0.0f, 14.0f});
    camera->SetBackgroundColor(Color::fromBytes(40, 60, 90));
    auto* light = GameObject::Create("Light")->AddComponent<Light>();
    light->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* road = GameObject::Create("Road")->AddComponent<MeshRenderer>();
    road->SetMesh(Mesh::Plane(6.0f, 60.0f, 1));
    road->SetSharedMaterial(Material::Make(Color::fromBytes(70, 70, 75)));
    road->transform()->SetPosition({0.0f, 0.0f, 25.0f});
    auto* traffic = GameObject::Create("Traffic")->AddComponent<DemoTraffic>();
    traffic->carTemplate = tmpl.get();
    // The scene can be built more than once, but the finisher is added only once. It captures
    // nothing and reads g_stats when it runs, so it reports the latest build.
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
