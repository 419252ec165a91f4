// Whole frames of the 3D pass on a real GL context (SDL's offscreen driver; software GL here):
// a road's worth of lit meshes in fog, some blended, walked from scene objects like the game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The order of the members matters: they are destroyed in reverse, so the device goes before the
// window whose GL context it was created from.
struct Context {
    std::unique_ptr<sdl::SdlWindow> window;
    std::unique_ptr<gl::GlRenderDevice> device;
};

Context& context() {
    // Made on first use and kept for the whole process, so all runs share one window and device. A
    // failure is kept too: later calls return the same Context with a null device and do not try
    // again.
    static Context c = [] {
        // The last argument 0 means an SDL_VIDEODRIVER already set in the environment wins over
        // the offscreen default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Context made;
        std::string error;
        made.window = sdl::SdlWindow::create({.width = 540, .height = 960, .hidden = true, .vsync = false}, error);
        if (made.window) made.device = gl::GlRenderDevice::create(made.window->contextIsEs(), made.window->glVersion(), error);
        // One check covers both failures, since without a window the device was never created;
        // error holds the message of whichever step failed.
        if (!made.device) std::fprintf(stderr, "no GL: %s\n", error.c_str());
        else made.device->setFramebufferSize(made.window->drawableWidth(), made.window->drawableHeight());
        return made;
    }();
    return c;
}

// Four lanes of cars and scenery ahead of a chase camera, every tenth one a transparent or
// additive effect.
void buildScene(int count) {
    World::Get().Reset();
    // The fixed seed gives the same layout on every call with the same count, so runs can be
    // compared.
    Random::InitState(7);
    GameObject* cam = GameObject::Create("cam");
    cam->transform()->SetPosition({0, 4, -6});
    cam->transform()->SetRotation(Quaternion::Euler(20, 0, 0));
    cam->AddComponent<Camera>()->SetFog(true, Color(0.6f, 0.7f, 0.9f), 30, 150);
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
    sun->AddComponent<Light>();
    const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::RoundedBox, PrimitiveType::Cylinder,
                                   PrimitiveType::Sphere, PrimitiveType::Capsule};
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("thing");
        go->transform()->SetPosition({Random::Range(-8.0f, 8.0f), Random::Range(0.0f, 2.0f), Random::Range(0.0f, 140.0f)});
        go->transform()->SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
        RenderMode mode = RenderMode::Opaque;
        // The two remainders make one object in ten transparent and one in ten additive: of 300
        // objects, 30 are transparent, 30 additive and 240 opaque.
        if (i % 10 == 3) mode = RenderMode::Transparent;
        if (i % 10 == 7) mode = RenderMode::Additive;
        // Only blended materials get alpha 0.5; opaque ones stay at 1.
        auto material = Material::Make(Color(Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f),
                                             mode == RenderMode::Opaque ? 1.0f : 0.5f),
                                       mode == RenderMode::Opaque, mode);
        // The shape repeats every 5 objects and the mode every 10, so the two are tied: remainder
        // 3 always gives a transparent sphere, and remainder 7 an additive cylinder (7 % 5 = 2).
        // Changing either cycle changes which shapes are blended.
        go->AddComponent<MeshRenderer>(Mesh::Primitive(kinds[i % 5]), material);
    }
}

// A play screen's worth of UI: a top bar, a score panel with labels, a gauge, four buttons.
void buildCanvas() {
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    // Makes one placed and coloured image under parent and returns its object, so the caller can
    // hang children on it or set a fill.
    auto element = [](Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color color) {
        GameObject* go = GameObject::Create("ui", parent);
        go->AddComponent<RectTransform>()->Place(anchor, pos, size);
        go->AddComponent<Image>()->SetColor(color);
        return go;
    };
    Transform* root = canvas->transform();
    GameObject* bar = element(root, {0.5f, 1}, {0, -60}, {700, 100}, Color(0, 0, 0, 0.5f));
    for (int i = 0; i < 3; ++i) {
        GameObject* label = GameObject::Create("label", bar->transform());
        // The three labels sit at x -220, 0 and 220 from the middle of the bar.
        label->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {-220.0f + 220.0f * float(i), 0}, {200, 80});
        Text* t = label->AddComponent<Text>();
        // The middle label mixes Korean and Japanese, so the text path handles more than ASCII
        // characters.
        t->SetText(i == 0 ? "1,234 m" : i == 1 ? "최고 점수 ハイスコア" : "x 560");
        t->SetFontSize(36);
        t->SetAlignment(TextAnchor::MiddleCenter);
    }
    GameObject* gauge = element(root, {0.5f, 1}, {0, -150}, {600, 30}, Color(1, 0.6f, 0, 1));
    gauge->GetComponent<Image>()->SetFilled(FillMethod::Horizontal, 0, 0.5f);
    for (int i = 0; i < 4; ++i) {
        GameObject* button = element(root, {0.5f, 0}, {-270.0f + 180.0f * float(i), 120}, {150, 150},
                                     Color(1, 1, 1, 0.3f));
        // The buttons stand at x -270, -90, 90 and 270 and are filled to 0.25, 0.5, 0.75 and 1, so
        // partial and full radial fills are both drawn.
        button->GetComponent<Image>()->SetFilled(FillMethod::Radial360, 2, 0.25f * float(i + 1));
    }
}

void BM_SceneFrame(benchmark::State& state) {
    Context& c = context();
    // Checked before anything is built, so on a machine without GL this benchmark reports an error
    // and the others can still run.
    if (!c.device) {
        state.SkipWithError("no GL context");
        return;
    }
    buildScene(int(state.range(0)));
    // Only lends the device: the static Context keeps owning it, and the pointer is cleared again
    // after the loop.
    setRenderDevice(c.device.get());
    const bool ui = state.range(1) != 0;
    if (ui) buildCanvas();
    int meshes = 0;
    for (auto _ : state) {
        c.device->beginFrame();
        meshes = RenderScene();
        if (ui) Canvas::RenderAll();
        c.device->endFrame();
        // Inside the loop on purpose, so the time spent in it counts as part of the frame.
        c.device->finish();
    }
    // The mesh and call counts come from the last frame alone, which stands for the others because
    // nothing in the scene moves between frames.
    state.counters["meshes"] = meshes;
    state.counters["calls"] = c.device->lastFrameDrawCalls();
    // kIsRate divides the iterations by the elapsed time, which UseRealTime makes wall-clock time,
    // giving frames per second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    setRenderDevice(nullptr);
    World::Get().Reset();
}
// Arguments: meshes, with the UI canvas (1) or not (0).
BENCHMARK(BM_SceneFrame)
    ->Args({300, 0})
    ->Args({500, 0})
    ->Args({500, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(0.3);

// The walk alone (what headless runs would pay if they drew): views built, nothing drawn.
void BM_SceneWalkOnly(benchmark::State& state) {
    // Needs no window or device, as it never calls context().
    buildScene(int(state.range(0)));
    // The camera belongs to the scene just built, so it must be fetched after buildScene and not
    // used after the Reset below.
    Camera* cam = Camera::main();
    for (auto _ : state) benchmark::DoNotOptimize(BuildSceneView(*cam).draws.size());
    World::Get().Reset();
}
BENCHMARK(BM_SceneWalkOnly)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
