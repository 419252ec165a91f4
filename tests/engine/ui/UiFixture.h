/*
 * A gtest fixture that gives UI tests a fresh engine: shared state is reset, a recording null
 * device is installed and one canvas is made for elements to hang from. Tests build elements, feed
 * pointer samples straight to the EventSystem or tick the world, then read back draw records or
 * component state. World, Input and EventSystem outlive a single test, so the resets keep one test
 * from leaking into the next. A subclass with its own SetUp has to call this one before it uses
 * the canvas.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A 540 x 960 null device (canvas scale 0.75) recording draws, and an empty world.
class UiTest : public ::testing::Test {
protected:
    engine::NullRenderDevice device{540, 960};
    engine::Canvas* canvas = nullptr;

    void SetUp() override {
        engine::World::Get().Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::setRenderDevice(&device);
        device.setRecording(true);
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        // The device is unset last, so objects torn down by the world reset still have one, and
        // the global pointer is cleared before the fixture's own device is destroyed.
        engine::EventSystem::Reset();
        engine::World::Get().Reset();
        engine::setRenderDevice(nullptr);
    }

    // A child of `parent` (the canvas by default) placed by centre anchor/pivot in canvas units.
    engine::GameObject* Element(const char* name, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                                engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent ? parent : canvas->transform());
        go->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
        return go;
    }
    engine::Button* MakeButton(const char* name, engine::Vector2 pos, engine::Vector2 size,
                               engine::Transform* parent = nullptr) {
        auto* go = Element(name, {0, 0}, pos, size, parent);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }

    // Pointer at a canvas point (bottom-left origin); the reference pixels the input layer gives.
    static engine::PointerSample At(float cx, float cy, bool down, bool pressed, bool released) {
        // Flips y on the 1280 unit reference height: cy = 150 becomes 1130, counted from the top.
        return {cx, 1280.0f - cy, down, pressed, released};
    }
    static void Press(float cx, float cy) { engine::EventSystem::Process(At(cx, cy, true, true, false)); }
    static void Hold(float cx, float cy) { engine::EventSystem::Process(At(cx, cy, true, false, false)); }
    static void Release(float cx, float cy) { engine::EventSystem::Process(At(cx, cy, false, false, true)); }
    static void Tap(float cx, float cy) {
        Press(cx, cy);
        Release(cx, cy);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Tick();
    }
    // Clears earlier records first, so a reference kept from one call must not be read as the old
    // frame after the next.
    const std::vector<engine::DrawRecord2D>& Render() {
        device.clearRecords();
        engine::Canvas::RenderAll();
        return device.records();
    }
};
