// The whole windowed chain on one small scene: SDL events -> InputCommand -> the world's tick ->
// 3D scene and UI drawn by the SDL platform -> PNG. Runs on the real X server under xvfb-run
// (SDL's offscreen driver without one) and leaves demo_scene.png in the build folder to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "StbImageStatic.h"

using namespace engine;

namespace {

// Drives a road scene with a car and a small canvas through the real event queue, then judges the
// result by a few pixels of the saved picture. buildWorld fills the 3D side, the test lays a
// panel, gauge and button over it, and eight frames of pump, submit, tick and render carry one
// mouse press and release to the button's listener. World, EventSystem and Input are shared by the
// whole process, so the fixture resets them after use. Colours given to the objects here are the
// ones the pixel checks look for, so the two must change together.
constexpr const char* kCar = R"({"name": "car", "parts": [
    {"name": "body", "primitive": "roundedbox", "position": [0, 0.45, 0], "scale": [1.6, 0.5, 3.2],
     "color": "#d42a2a", "radius": 0.2},
    {"name": "cabin", "primitive": "roundedbox", "position": [0, 0.85, -0.2], "scale": [1.3, 0.45, 1.6],
     "color": "#9fd8ff99", "mode": "transparent", "radius": 0.25},
    {"name": "wheelFL", "primitive": "cylinder", "position": [-0.8, 0.3, 1.0], "rotation": [0, 0, 90],
     "scale": [0.6, 0.15, 0.6], "color": "#202020"},
    {"name": "wheelFR", "primitive": "cylinder", "position": [0.8, 0.3, 1.0], "rotation": [0, 0, 90],
     "scale": [0.6, 0.15, 0.6], "color": "#202020"},
    {"name": "wheelBL", "primitive": "cylinder", "position": [-0.8, 0.3, -1.0], "rotation": [0, 0, 90],
     "scale": [0.6, 0.15, 0.6], "color": "#202020"},
    {"name": "wheelBR", "primitive": "cylinder", "position": [0.8, 0.3, -1.0], "rotation": [0, 0, 90],
     "scale": [0.6, 0.15, 0.6], "color": "#202020"},
    {"name": "exhaust", "primitive": "sphere", "position": [0, 0.4, -1.9], "scale": [0.8, 0.5, 0.5],
     "color": [1, 0.6, 0.1, 0.8], "mode": "additive", "lit": false}]})";

class DemoScene : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it has to be set before the
        // platform is created.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        World::Get().Reset();
        platform = CreateSdlPlatform({.title = "demo", .width = 540, .height = 960, .vsync = false});
        // Skipping leaves out the test body, but TearDown still runs, so it must cope with an
        // empty platform.
        if (!platform) GTEST_SKIP() << "no window here";
    }
    void TearDown() override {
        World::Get().Reset();
        EventSystem::Reset();
        Input::Reset();
        // Goes last, so the three resets before it run while the window and its GL context still
        // exist.
        platform.reset();
    }

    // The road: a grey strip with lane marks, cars and scenery running into the fog.
    void buildWorld() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // From 3.2 up and 6.5 back, the origin lies about 26 degrees below the horizon; the 14
        // degree pitch takes up part of that, which leaves the car some 12 degrees under the
        // middle of the view, where the red pixels are counted.
        cam->transform()->SetPosition({0, 3.2f, -6.5f});
        cam->transform()->SetRotation(Quaternion::Euler(14, 0, 0));
        Camera* camera = cam->AddComponent<Camera>();
        camera->SetBackgroundColor(Color::fromBytes(150, 190, 230));
        // The fog has the background's colour, so what it swallows melts into the sky instead of
        // ending at a visible edge.
        camera->SetFog(true, Color::fromBytes(150, 190, 230), 25, 110);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
        sun->AddComponent<Light>();
        RenderSettings::SetAmbientLight(Color(0.45f, 0.45f, 0.5f));

        auto add = [](PrimitiveType type, Vector3 pos, Vector3 scale, Color color, bool lit = true,
                      RenderMode mode = RenderMode::Opaque) {
            GameObject* go = GameObject::Create("thing");
            go->transform()->SetPosition(pos);
            go->transform()->SetLocalScale(scale);
            go->AddComponent<MeshRenderer>(Mesh::Primitive(type), Material::Make(color, lit, mode));
            return go;
        };
        add(PrimitiveType::Plane, {0, 0, 60}, {3, 1, 14}, Color::fromBytes(70, 150, 70));
        // The plane lies at height 0, this strip is centred at 0.01 and the lane marks at 0.03;
        // the small steps keep the surfaces from fighting over the same depth.
        add(PrimitiveType::Box, {0, 0.01f, 60}, {9, 0.02f, 140}, Color::fromBytes(90, 90, 96));
        // Three lines cut the 9 wide strip into four lanes of 2.25; z runs 0, 6, ... 138, which
        // makes 24 marks a line.
        for (float x : {-2.25f, 0.0f, 2.25f})
            for (float z = 0; z < 140; z += 6) add(PrimitiveType::Box, {x, 0.03f, z}, {0.12f, 0.02f, 2.5f}, Color::white());
        const Color colors[] = {Color::fromBytes(240, 200, 40), Color::fromBytes(40, 120, 230),
                                Color::fromBytes(230, 110, 30), Color::fromBytes(150, 60, 200)};
        for (int i = 0; i < 12; ++i) {
            // Lane centres are -3.375, -1.125, 1.125 and 3.375, midway between the marks. For i =
            // 5 the lane index is 1, so a rounded box stands at x = -1.125, z = 57. The colour
            // uses the same i % 4, so a lane keeps one colour.
            const float lane = -3.375f + 2.25f * float(i % 4);
            add(i % 3 == 0 ? PrimitiveType::Capsule : PrimitiveType::RoundedBox, {lane, 0.7f, 12.0f + 9.0f * float(i)},
                {1.4f, 1.4f, 2.6f}, colors[i % 4]);
        }
        for (int i = 0; i < 16; ++i) {
            // Odd trees stand right and even ones left, 7 from the centre and so clear of the
            // strip, which ends at 4.5.
            const float side = i % 2 ? 7.0f : -7.0f;
            add(PrimitiveType::Cylinder, {side, 1.0f, 8.0f * float(i)}, {0.3f, 1.0f, 0.3f}, Color::fromBytes(110, 80, 50));
            add(PrimitiveType::Sphere, {side, 2.6f, 8.0f * float(i)}, {1.8f, 1.8f, 1.8f}, Color::fromBytes(40, 140, 60));
        }
        add(PrimitiveType::Sphere, {2.25f, 1.2f, 6}, {1.6f, 1.6f, 1.6f}, Color(0.3f, 0.8f, 1.0f, 0.4f), true,
            RenderMode::Transparent);
        std::string error;
        const auto car = ParseModel(kCar, error);
        // A failed ASSERT leaves buildWorld only: the caller runs on without the car, with the
        // failure already recorded.
        ASSERT_TRUE(car) << error;
        BuildModel(*car)->transform()->SetPosition({0, 0, 0});
    }

    // The anchor is a fraction of the parent and y points up: {0.5, 1} with y = -130 hangs from
    // the top edge, {0.5, 0} with y = 140 stands above the bottom one.
    static GameObject* element(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>()->Place(anchor, pos, size);
        return go;
    }

    std::vector<std::uint8_t> loadPng(const std::string& path, int& w, int& h) {
        int n = 0;
        // Asking for 4 channels fixes the stride at four bytes a pixel, whatever the file holds. A
        // failed load gives null, and the result is then an empty vector.
        stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        std::vector<std::uint8_t> out;
        if (data) out.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
        stbi_image_free(data);
        return out;
    }

    std::unique_ptr<Platform> platform;
};

TEST_F(DemoScene, ScriptedClickThroughTheWindowChangesTheLabelOverTheScene) {
    buildWorld();
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    GameObject* panel = element("panel", canvas->transform(), {0.5f, 1}, {0, -130}, {640, 200});
    panel->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.55f));
    Text* label = element("label", panel->transform(), {0.5f, 1}, {0, -50}, {620, 70})->AddComponent<Text>();
    // Latin, Hangul, kana and Han in one string make the text drawing find glyphs for all of them,
    // though no text pixel is checked.
    label->SetText("Score 1,234 최고 점수 ハイスコア 最高分");
    label->SetFontSize(34);
    label->SetAlignment(TextAnchor::MiddleCenter);
    GameObject* gauge = element("gauge", panel->transform(), {0.5f, 0}, {0, 45}, {560, 36});
    gauge->AddComponent<Image>()->SetColor(Color::fromBytes(255, 170, 0));
    gauge->GetComponent<Image>()->SetFilled(FillMethod::Horizontal, 0, 0.5f);
    GameObject* buttonGo = element("button", canvas->transform(), {0.5f, 0}, {0, 140}, {300, 110});
    buttonGo->AddComponent<Image>()->SetColor(Color::fromBytes(40, 170, 80));
    Text* buttonText = element("text", buttonGo->transform(), {0.5f, 0.5f}, {0, 0}, {300, 110})->AddComponent<Text>();
    buttonText->SetText("GO");
    buttonText->SetFontSize(48);
    buttonText->SetAlignment(TextAnchor::MiddleCenter);
    // The listener holds a bare pointer, so the label has to live as long as the button can be
    // clicked.
    buttonGo->AddComponent<Button>()->onClick.AddListener([label] { label->SetText("Clicked! 눌렀다"); });

    const int fbW = renderDevice().framebufferWidth(), fbH = renderDevice().framebufferHeight();
    int winW = 0, winH = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &winW, &winH);
    ASSERT_GT(winW, 0);
    // screenRect is in framebuffer pixels but SDL reports the mouse in window units, so the
    // rectangle's centre is scaled down. With a 1080 wide framebuffer on a 540 wide window, pixel
    // 540 becomes x = 270.
    auto push = [&](Uint32 type, Rect2D at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int((at.x + at.w / 2) * float(winW) / float(fbW));
        e.button.y = int((at.y + at.h / 2) * float(winH) / float(fbH));
        SDL_PushEvent(&e);
    };
    const std::string before = label->text();
    // Press and release fall in separate frames, so each arrives in its own command and tick.
    // Submit must come before Tick, or the tick would not see that frame's input; the frames after
    // the release draw the changed label.
    for (int frame = 0; frame < 8; ++frame) {
        if (frame == 3) push(SDL_MOUSEBUTTONDOWN, buttonGo->GetComponent<RectTransform>()->screenRect());
        if (frame == 4) push(SDL_MOUSEBUTTONUP, buttonGo->GetComponent<RectTransform>()->screenRect());
        InputCommand cmd;
        platform->PumpEvents(cmd);
        Input::Submit(cmd);
        World::Get().Tick();
        platform->RenderFrame();
    }
    EXPECT_NE(label->text(), before) << "the click reached the button";

    const std::string path = std::string(TL_BINARY_DIR) + "/demo_scene.png";
    ASSERT_TRUE(platform->SaveScreenshot(path));
    int w = 0, h = 0;
    const auto img = loadPng(path, w, h);
    ASSERT_EQ(w, fbW);
    // Takes fractions of the picture from its top left, each below 1. At 540 x 960, (0.02, 0.05)
    // is column 10, row 48, so the byte index is (48 * 540 + 10) * 4 = 103720.
    auto px = [&](float fx, float fy) {
        const std::size_t i = (std::size_t(fy * float(h)) * std::size_t(w) + std::size_t(fx * float(w))) * 4;
        return std::array<int, 3>{img[i], img[i + 1], img[i + 2]};
    };
    // Sky at the top corners, clear of the panel.
    const auto sky = px(0.02f, 0.05f);
    EXPECT_NEAR(sky[2], 230, 12);
    // The car's red body just below the middle.
    int red = 0;
    // Samples a grid of roughly 400 points and needs more than 20 hits. The body's colour is (212,
    // 42, 42), so shading may darken it somewhat and it still passes, while the grey road cannot.
    for (float x = 0.4f; x < 0.6f; x += 0.01f)
        for (float y = 0.6f; y < 0.8f; y += 0.01f) {
            const auto p = px(x, y);
            red += p[0] > 150 && p[1] < 90 && p[2] < 90;
        }
    EXPECT_GT(red, 20) << "the car is in view";
    // The UI sits on top: the button's green and the half gauge over the road.
    const Rect2D b = buttonGo->GetComponent<RectTransform>()->screenRect();
    // Eight pixels in from the left edge misses the centred GO, so the plain image colour is read
    // and its green can be compared exactly.
    const auto button = px((b.x + 8) / float(w), (b.y + b.h / 2) / float(h));
    EXPECT_EQ(button[1], 170);
    const Rect2D g = gauge->GetComponent<RectTransform>()->screenRect();
    // The gauge is half full, so a quarter along is orange and three quarters along is bare. There
    // the panel's 0.55 black lets through 0.45 of the scene, at most about 115 of 255 with plain
    // blending, well under the limit of 200.
    const auto filled = px((g.x + g.w * 0.25f) / float(w), (g.y + g.h / 2) / float(h));
    const auto empty = px((g.x + g.w * 0.75f) / float(w), (g.y + g.h / 2) / float(h));
    EXPECT_EQ(filled[0], 255);
    EXPECT_LT(empty[0], 200);
}

}  // namespace
