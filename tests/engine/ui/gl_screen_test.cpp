// The UI on a real GL context (SDL's offscreen driver): a sample screen with labels in all four
// languages, buttons, a half-filled gauge and a radial fill. Saves ui_sample.png in the build
// folder for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Owns a hidden window and the GL device made on its context. Where no context can be had the test
// is skipped, not failed.
class GlScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the window is created, because SDL picks its video driver when
        // video starts up.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = sdl::SdlWindow::create({.width = 540, .height = 960, .hidden = true, .vsync = false}, error);
        // The skip returns from SetUp with both pointers still null; gtest runs TearDown all the
        // same, and resetting a null unique_ptr there does nothing.
        if (!window) GTEST_SKIP() << "no GL context here: " << error;
        device = gl::GlRenderDevice::create(window->contextIsEs(), window->glVersion(), error);
        ASSERT_TRUE(device) << error;
        device->setFramebufferSize(window->drawableWidth(), window->drawableHeight());
        setRenderDevice(device.get());
        World::Get().Reset();
    }
    // Order matters: scene objects go while the device still exists, the global pointer is cleared
    // before the device is freed, and the device goes before the window whose GL context it uses.
    void TearDown() override {
        World::Get().Reset();
        EventSystem::Reset();
        setRenderDevice(nullptr);
        device.reset();
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // Reads one RGBA pixel from tightly packed rows, with y counted from the top as in screenRect.
    // There is no range check, so x and y must lie inside the framebuffer.
    std::array<int, 4> pixel(const std::vector<std::uint8_t>& img, int x, int y) const {
        const std::size_t i = (std::size_t(y) * std::size_t(device->framebufferWidth()) + std::size_t(x)) * 4;
        return {img[i], img[i + 1], img[i + 2], img[i + 3]};
    }
    // Pixels in a framebuffer rect brighter than `level` in every channel.
    int brightPixels(const std::vector<std::uint8_t>& img, const Rect2D& r, int level) const {
        int n = 0;
        // The bounds are cut to whole pixels and the far edge is left out, so the rect must fit
        // the framebuffer.
        for (int y = int(r.y); y < int(r.y + r.h); ++y)
            for (int x = int(r.x); x < int(r.x + r.w); ++x) {
                const auto p = pixel(img, x, y);
                n += p[0] > level && p[1] > level && p[2] > level;
            }
        return n;
    }

    static GameObject* Element(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
        auto* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>()->Place(anchor, pos, size);
        return go;
    }
    // Places a 680 x 70 box hung from the middle of the parent's top edge, so a negative pos.y
    // moves it down. With no region given, the text gets an empty optional instead of a fixed font
    // region.
    static Text* Label(Transform* parent, const char* s, Vector2 pos, int size, std::optional<FontRegion> region = {}) {
        auto* go = Element("label", parent, {0.5f, 1}, pos, {680, 70});
        auto* t = go->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(size);
        t->SetAlignment(TextAnchor::MiddleCenter);
        t->SetRegion(region);
        return t;
    }

    std::unique_ptr<sdl::SdlWindow> window;
    std::unique_ptr<gl::GlRenderDevice> device;
};

}  // namespace

TEST_F(GlScreen, SampleScreenShowsTextButtonsAndFills) {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    Transform* root = canvas->transform();
    // The zero size is a placeholder; Stretch then makes the background fill the canvas.
    auto* bg = Element("bg", root, {0, 0}, {0, 0}, {0, 0});
    bg->GetComponent<RectTransform>()->Stretch();
    bg->AddComponent<Image>()->SetColor(Color::fromBytes(24, 32, 56));

    Text* title = Label(root, "Score 1,234 최고 점수 ハイスコア 最高分", {0, -80}, 36);
    title->SetOutline(Color(0, 0, 0, 0.8f));
    Label(root, "시작하기 — 한국어", {0, -170}, 40, FontRegion::Korean);
    Label(root, "ゲームスタート 日本語", {0, -250}, 40, FontRegion::Japanese);
    Label(root, "开始游戏 简体中文", {0, -330}, 40, FontRegion::SimplifiedChinese);
    Label(root, "Start the race!", {0, -410}, 40)->SetShadow(Color(0, 0, 0, 0.7f));
    Text* wrapped = Label(root,
                          "A long English line that has to wrap inside its box, then 한국어 문장도 "
                          "공백에서 줄을 바꿉니다。日本語の文はどこでも折り返せます。",
                          {0, -560}, 28);
    wrapped->GetComponent<RectTransform>()->SetSizeDelta({600, 200});
    wrapped->SetAlignment(TextAnchor::UpperLeft);

    auto* panel = Element("panel", root, {0.5f, 0}, {0, 200}, {640, 300});
    panel->AddComponent<Image>()->SetSprite(Sprite::RoundedRect(64, 64, 24));
    panel->GetComponent<Image>()->SetType(Image::Type::Sliced);
    panel->GetComponent<Image>()->SetColor(Color::fromBytes(250, 250, 250, 235));
    auto* gaugeBack = Element("gaugeBack", panel->transform(), {0.5f, 1}, {0, -50}, {560, 40});
    gaugeBack->AddComponent<Image>()->SetColor(Color::fromBytes(60, 60, 60));
    auto* gauge = Element("gauge", gaugeBack->transform(), {0.5f, 0.5f}, {0, 0}, {560, 40});
    auto* gaugeImg = gauge->AddComponent<Image>();
    gaugeImg->SetColor(Color::fromBytes(255, 170, 0));
    // Origin 0 is the left edge for a horizontal fill, so at 0.5 the orange covers the left half
    // and gaugeBack shows through on the right.
    gaugeImg->SetFilled(FillMethod::Horizontal, 0, 0.5f);

    auto* ring = Element("ring", panel->transform(), {0, 0}, {90, 110}, {120, 120});
    auto* ringImg = ring->AddComponent<Image>();
    ringImg->SetSprite(Sprite::Circle(128));
    ringImg->SetColor(Color::fromBytes(0, 180, 255));
    // Origin 2 is the top. Three quarters clockwise from there covers top-right, bottom-right and
    // bottom-left, which leaves the top-left quarter empty for the check below.
    ringImg->SetFilled(FillMethod::Radial360, 2, 0.75f);

    auto* btnGo = Element("btn", panel->transform(), {0.5f, 0}, {60, 100}, {300, 110});
    auto* btnImg = btnGo->AddComponent<Image>();
    btnImg->SetSprite(Sprite::RoundedRect(96, 96, 40));
    btnImg->SetType(Image::Type::Sliced);
    btnImg->SetColor(Color::fromBytes(40, 170, 80));
    auto* button = btnGo->AddComponent<Button>();
    Text* btnLabel = Label(btnGo->transform(), "출발 GO", {0, 0}, 44);
    // Drops the box given by Label and fills the button instead, so the centred text sits in the
    // middle of it.
    btnLabel->GetComponent<RectTransform>()->Stretch();
    int clicks = 0;
    button->onClick.AddListener([&] {
        ++clicks;
        btnLabel->SetText("달려!");
    });
    for (auto [icon, x] : {std::pair{Sprite::Icon::ArrowLeft, 60.0f}, {Sprite::Icon::Pause, 160.0f},
                           {Sprite::Icon::Star, 260.0f}, {Sprite::Icon::Lock, 360.0f},
                           {Sprite::Icon::Check, 460.0f}, {Sprite::Icon::ArrowRight, 560.0f}}) {
        // Icons are 100 units apart and 80 wide, which leaves gaps of 20.
        auto* go = Element("icon", root, {0, 0}, {x + 50, 60}, {80, 80});
        go->AddComponent<Image>()->SetSprite(Sprite::MakeIcon(icon, 96));
    }

    // Draws and reads back one whole frame. It returns its own copy of the pixels, so the images
    // before, during and after the click can be compared.
    auto frame = [&] {
        device->beginFrame();
        Canvas::RenderAll();
        device->endFrame();
        return device->readPixels();
    };
    const auto img = frame();
    std::string error;
    EXPECT_TRUE(writePng(std::string(TL_BINARY_DIR) + "/ui_sample.png", device->framebufferWidth(),
                         device->framebufferHeight(), img, error))
        << error;

    // Every label put light pixels on the dark background inside its own box.
    for (float y : {80.0f, 170.0f, 250.0f, 330.0f, 410.0f}) {
        // Converts canvas units to pixels at scale 0.75: for y = 80 the box starts at 45 * 0.75 =
        // 33.75 and is 52.5 tall. The background's largest channel is 56, far below the level of
        // 180, so it adds nothing to the count.
        const Rect2D box{10, (y - 35) * 0.75f, 520, 70 * 0.75f};
        EXPECT_GT(brightPixels(img, box, 180), 150) << "label at " << y;
    }
    // The gauge is orange on its left half and dark on its right.
    const Rect2D g = gauge->GetComponent<RectTransform>()->screenRect();
    // Samples at one and three quarters of the width, well away from the fill's edge at one half,
    // so the exact colours below don't depend on edge blending.
    const auto left = pixel(img, int(g.x + g.w * 0.25f), int(g.y + g.h / 2));
    const auto right = pixel(img, int(g.x + g.w * 0.75f), int(g.y + g.h / 2));
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[1], 170);
    EXPECT_EQ(right[0], 60);
    // The radial ring: filled top-right, the top-left quarter left out.
    const Rect2D r = ring->GetComponent<RectTransform>()->screenRect();
    // The sample lies 0.2 of the size right of and above the centre, about 34 units out of a
    // radius of 60, so it is well inside the disc. The ring's blue is 255.
    EXPECT_EQ(pixel(img, int(r.x + r.w * 0.7f), int(r.y + r.h * 0.3f))[2], 255);
    // The mirrored point shows the panel, whose blue is 250 at most before it is blended with the
    // darker background, so it can't reach 255.
    EXPECT_NE(pixel(img, int(r.x + r.w * 0.3f), int(r.y + r.h * 0.3f))[2], 255);

    // A click on the button changes its label, and the screen shows it.
    const Rect2D b = btnGo->GetComponent<RectTransform>()->screenRect();
    // PointerSample takes reference pixels, so framebuffer pixels are divided by the scale. Both
    // count y from the top and need no flip.
    const float scale = ReferenceScale(device->framebufferWidth(), device->framebufferHeight());
    const PointerSample at{(b.x + b.w / 2) / scale, (b.y + b.h / 2) / scale, true, true, false};
    EventSystem::Process(at);
    const auto pressed = frame();
    // Ten pixels in from the left edge at mid height is button fill, clear of the rounded corners
    // and of the centred label, so the tint alone changes the green value.
    EXPECT_LT(pixel(pressed, int(b.x + 10), int(b.y + b.h / 2))[1], pixel(img, int(b.x + 10), int(b.y + b.h / 2))[1])
        << "pressed tint darkens the button";
    EventSystem::Process({at.x, at.y, false, false, true});
    EXPECT_EQ(clicks, 1);
    const auto after = frame();
    EXPECT_TRUE(writePng(std::string(TL_BINARY_DIR) + "/ui_sample_clicked.png", device->framebufferWidth(),
                         device->framebufferHeight(), after, error));
    // Counts pixels that differ from the first frame, not from the pressed one, so that once the
    // tint is gone the difference comes from the new label.
    int changed = 0;
    for (int y = int(b.y); y < int(b.y + b.h); ++y)
        for (int x = int(b.x); x < int(b.x + b.w); ++x) changed += pixel(after, x, y) != pixel(img, x, y);
    EXPECT_GT(changed, 200);
}
