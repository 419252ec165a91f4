// A frame log of the camera and of everything that flashes, over a turbo that bats a line of
// monsters away and the crash that ends it: with reduced motion nothing shakes, nothing big
// flashes and no monster fills the view; without it, big flashes stay under three a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/AccessSettings.h"
#include "game/ActionEffect.h"
#include "game/EnemyEffect.h"
#include "EmptyRoadFixture.h"

using engine::Vector3;

namespace {

constexpr float kAspect = 720.0f / 1280.0f;  // the portrait reference the game is laid out for
constexpr float kBigFlash = 0.2f;             // share of the screen

struct Frame {
    Vector3 camPos, camEuler;
    float fov = 0;
    float flash = 0;          // share of the screen covered by flash effects
    float screenOverlay = 0;  // of which the interface's own overlays
    float thrown = 0;         // the largest thrown monster's share of the screen
};

// Share of the screen the object's meshes cover: the screen box around each mesh's bounds.
float Coverage(const engine::Camera& cam, engine::GameObject& go) {
    std::vector<engine::MeshRenderer*> renderers;
    go.GetComponentsInChildren(renderers);
    const engine::Matrix4x4 view = cam.worldToCameraMatrix();
    const float t = std::tan(cam.fieldOfView() * 0.5f * engine::Mathf::Deg2Rad);
    float total = 0;
    for (engine::MeshRenderer* r : renderers) {
        if (!r->isVisible()) continue;
        const Vector3 lo = r->mesh()->boundsMin(), hi = r->mesh()->boundsMax();
        float x0 = 1, x1 = -1, y0 = 1, y1 = -1;
        bool behind = false;
        for (int i = 0; i < 8; ++i) {
            const Vector3 local(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
            const Vector3 eye = view.MultiplyPoint(r->transform()->TransformPoint(local));
            if (eye.z <= 0.05f) {
                behind = true;
                break;
            }
            const float x = eye.x / (eye.z * t * kAspect), y = eye.y / (eye.z * t);
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        if (behind) continue;
        const float w = std::clamp(x1, -1.f, 1.f) - std::clamp(x0, -1.f, 1.f);
        const float h = std::clamp(y1, -1.f, 1.f) - std::clamp(y0, -1.f, 1.f);
        if (w > 0 && h > 0) total += w * h / 4.0f;
    }
    return total;
}

float OverlayCoverage(engine::GameObject& go) {
    if (!go.activeInHierarchy()) return 0;
    std::vector<engine::RectTransform*> rects;
    go.GetComponentsInChildren(rects);
    float total = 0;
    for (engine::RectTransform* r : rects) {
        if (r->gameObject() == &go || r->transform()->childCount() > 0) continue;
        const auto box = r->canvasRect();
        total += box.w * box.h / (720.0f * 1280.0f);
    }
    return total;
}

class MotionTest : public EmptyRoadTest {
protected:
    std::vector<Frame> Record(bool reducedMotion) {
        BuildEmptyRoad(reducedMotion);

        std::vector<Frame> log;
        const float z = car().transform()->position().z;
        const float x = car().transform()->position().x;
        dlg().AddTurbo(9, true);
        // A monster every 3 m in the car's lane: a hit, and a flash, every few frames.
        for (int i = 0; i < 24; ++i) monsters.emplace_back(Spawn("Enemy/mob_slime", Vector3(x, 0, z + 8.0f + 3.0f * i)));
        for (int i = 0; i < 420; ++i) log.push_back(Sample());  // the turbo runs out in 300
        // Then a car in the lane: the crash and its slow motion.
        Spawn("Enemy/car_red", Vector3(x, 0, car().transform()->position().z + 12.0f));
        for (int i = 0; i < 300; ++i) log.push_back(Sample());
        EXPECT_TRUE(dlg().isDeath) << "the run must end in the crash this log is about";
        EXPECT_GE(dlg().killMonster, 20);
        return log;
    }

    Frame Sample() {
        Tick();
        Frame f;
        engine::GameObject* cam = w.camera.get();
        const auto* camera = cam->GetComponent<engine::Camera>();
        f.camPos = cam->transform()->position();
        f.camEuler = cam->transform()->eulerAngles();
        f.fov = camera->fieldOfView();
        f.screenOverlay = OverlayCoverage(*dlg().uiTurboeffect);
        f.flash = f.screenOverlay;
        for (engine::GameObject* fx : {dlg().effect_crash.get(), dlg().effect_gameover.get(), dlg().effect_green.get(),
                                       dlg().effect_red.get(), dlg().effect_star.get()})
            if (fx && fx->activeInHierarchy()) f.flash += Coverage(*camera, *fx);
        for (const auto& go : engine::World::Get().objects())
            if (go->activeInHierarchy() && go->GetComponent<EnemyEffect>() && go->name() == "effect")
                f.flash += Coverage(*camera, *go);
        for (const engine::Ref<Enemy>& m : monsters) {
            if (!m || !m->gameObject()->activeInHierarchy()) continue;
            auto* body = m->gameObject()->GetComponentInChildren<engine::Rigidbody>();
            if (body && !body->isKinematic()) f.thrown = std::max(f.thrown, Coverage(*camera, *m->gameObject()));
        }
        return f;
    }

    // Big flashes that begin within any one second.
    static int WorstFlashesPerSecond(const std::vector<Frame>& log) {
        std::vector<std::size_t> onsets;
        for (std::size_t i = 1; i < log.size(); ++i)
            if (log[i].flash >= kBigFlash && log[i - 1].flash < kBigFlash) onsets.push_back(i);
        int worst = 0;
        for (std::size_t a = 0; a < onsets.size(); ++a) {
            int n = 0;
            for (std::size_t b = a; b < onsets.size() && onsets[b] < onsets[a] + 60; ++b) ++n;
            worst = std::max(worst, n);
        }
        return worst;
    }

    std::vector<engine::Ref<Enemy>> monsters;
};

TEST_F(MotionTest, ReducedMotionKeepsTheViewSteadyAndFlashFree) {
    const std::vector<Frame> log = Record(true);
    float maxFlash = 0, maxThrown = 0, maxOverlay = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const Frame& f = log[i];
        maxFlash = std::max(maxFlash, f.flash);
        maxThrown = std::max(maxThrown, f.thrown);
        maxOverlay = std::max(maxOverlay, f.screenOverlay);
        EXPECT_EQ(f.fov, log[0].fov) << "frame " << i;
        EXPECT_EQ(f.camPos.y, log[0].camPos.y) << "frame " << i;
        EXPECT_NEAR((f.camEuler - log[0].camEuler).magnitude(), 0.0f, 1e-3f) << "frame " << i;
        // No shake: the camera never jerks back against the way it was going sideways.
        if (i >= 2) {
            const float v0 = log[i - 1].camPos.x - log[i - 2].camPos.x, v1 = f.camPos.x - log[i - 1].camPos.x;
            EXPECT_FALSE(v0 * v1 < 0 && std::fabs(v1) > 1e-4f) << "camera reversed at frame " << i;
        }
    }
    EXPECT_EQ(maxOverlay, 0.0f) << "the speed edges stay hidden";
    EXPECT_LT(maxFlash, kBigFlash);
    // A monster standing beside the car already takes about a tenth of the view; batted away it
    // only shrinks from there.
    EXPECT_LT(maxThrown, 0.15f) << "a thrown monster stays small in the view";
}

TEST_F(MotionTest, WithoutReducedMotionBigFlashesStayUnderThreeASecond) {
    const std::vector<Frame> log = Record(false);
    float maxOverlay = 0, maxThrown = 0;
    for (const Frame& f : log) maxOverlay = std::max(maxOverlay, f.screenOverlay), maxThrown = std::max(maxThrown, f.thrown);
    EXPECT_GT(maxOverlay, 0.0f) << "the speed edges show during the turbo";
    EXPECT_LT(WorstFlashesPerSecond(log), 3);
    // The contrast the reduced setting is measured against: batted at the camera, a monster
    // takes far more of the view.
    EXPECT_GT(maxThrown, 0.2f);
}

}  // namespace
