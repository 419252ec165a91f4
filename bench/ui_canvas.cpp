// Cost of one UI frame on the CPU side: pointer routing plus laying out and queueing a full play
// screen (panels, gauges, buttons with labels, a score label rewritten every frame) into the
// null device. The GL side of drawing is measured with the scene benchmarks.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Every widget below is made here, so it has a placed RectTransform before its Image, Text or
// Button is added.
GameObject* element(Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create("e", parent);
    go->AddComponent<RectTransform>()->Place(anchor, pos, size);
    return go;
}

// Builds its objects in the current World and keeps only a pointer to the score label. It has no
// destructor, so the benchmarks reset the World themselves.
struct Screen {
    Text* score = nullptr;
    explicit Screen(int buttons) {
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        Transform* root = canvas->transform();
        auto panel = Sprite::RoundedRect(64, 64, 20);
        for (int i = 0; i < buttons; ++i) {
            // Six columns 110 apart, rows 120 apart. The integer division picks the row: button 13
            // is column 1, row 2, at (170, 340).
            auto* b = element(root, {0, 0}, {60.0f + (i % 6) * 110, 100.0f + (i / 6) * 120}, {100, 100});
            auto* img = b->AddComponent<Image>();
            img->SetSprite(panel);
            img->SetType(Image::Type::Sliced);
            b->AddComponent<Button>();
            auto* label = element(b->transform(), {0.5f, 0.5f}, {0, 0}, {100, 40})->AddComponent<Text>();
            // Alternates Korean and Latin labels, so text in both scripts is laid out.
            label->SetText(i % 2 ? "시작" : "Start");
            label->SetFontSize(24);
            label->SetAlignment(TextAnchor::MiddleCenter);
        }
        auto* gauge = element(root, {0.5f, 1}, {0, -120}, {600, 30})->AddComponent<Image>();
        gauge->SetFilled(FillMethod::Horizontal, 0, 0.6f);
        auto* ring = element(root, {1, 1}, {-80, -200}, {100, 100})->AddComponent<Image>();
        ring->SetFilled(FillMethod::Radial360, 2, 0.3f);
        score = element(root, {0.5f, 1}, {0, -60}, {600, 60})->AddComponent<Text>();
        score->SetFontSize(48);
        score->SetAlignment(TextAnchor::MiddleCenter);
    }
};

// Setup and teardown stay outside the timed loop. The device is a local variable, so the global
// pointer to it is cleared before the function returns, after the World is reset.
void BM_CanvasFrame(benchmark::State& state) {
    NullRenderDevice device(540, 960);
    setRenderDevice(&device);
    World::Get().Reset();
    Screen screen(static_cast<int>(state.range(0)));
    std::int64_t metres = 0;
    for (auto _ : state) {
        // The number grows before it is shown ("1m", "2m", ...), so no frame repeats the text of
        // the one before.
        screen.score->SetText(std::to_string(++metres) + "m");
        EventSystem::Process({300, 600, false, false, false});
        device.beginFrame();
        Canvas::RenderAll();
        device.endFrame();
    }
    // One item is one frame, so the reported items per second are frames per second.
    state.SetItemsProcessed(state.iterations());
    World::Get().Reset();
    setRenderDevice(nullptr);
}
// The argument is the button count: 12 gives two rows, 48 gives eight.
BENCHMARK(BM_CanvasFrame)->Arg(12)->Arg(48)->Unit(benchmark::kMicrosecond);

// One iteration is a pair of Process calls at the same point, so the reported time covers both.
// Nothing is drawn inside the loop.
void BM_PointerPressOverFullCanvas(benchmark::State& state) {
    NullRenderDevice device(540, 960);
    setRenderDevice(&device);
    World::Get().Reset();
    Screen screen(48);
    for (auto _ : state) {
        EventSystem::Process({70, 1180, true, true, false});
        EventSystem::Process({70, 1180, false, false, true});
    }
    World::Get().Reset();
    setRenderDevice(nullptr);
}
BENCHMARK(BM_PointerPressOverFullCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
