// A camera that draws into a texture, shown by the UI: upright, where the UI puts it, and the
// screen under it left alone.
#include "GlFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneView.h"

using namespace engine;

namespace {

class RenderTarget : public testgl::GlTest {
protected:
    void SetUp() override {
        testgl::GlTest::SetUp();
        if (IsSkipped()) return;
        setRenderDevice(device.get());
        World::Get().Reset();
    }
    void TearDown() override {
        World::Get().Reset();
        setRenderDevice(nullptr);
        testgl::GlTest::TearDown();
    }
};

TEST_F(RenderTarget, ATargetCameraDrawsUprightIntoItsTextureOnly) {
    // A red box in the upper half of what the camera sees, on blue.
    auto* box = GameObject::Create("box")->AddComponent<MeshRenderer>();
    box->SetMesh(Mesh::Box());
    box->SetSharedMaterial(Material::Make(Color(1, 0, 0), false));
    box->transform()->SetPosition({0, 1.2f, 5});
    auto target = RenderTexture::Make(32, 32);
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->SetBackgroundColor(Color(0, 0, 1));
    cam->SetTargetTexture(target);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    EXPECT_EQ(Camera::main(), nullptr);  // a camera filming for the UI is not the world's

    device->beginFrame();
    RenderScene();
    // The picture on the left half of the 64 x 48 screen, as a RawImage would draw it.
    device->DrawQuad2D({0, 0, 32, 32}, target->uvRect(), target->texture(), Color::white());
    device->endFrame();
    const auto image = device->readPixels();

    const testgl::Rgba top = pixel(image, 16, 9), bottom = pixel(image, 16, 23), screen = pixel(image, 48, 24);
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 50);
    EXPECT_LT(bottom[0], 50);
    EXPECT_GT(bottom[2], 200);
    // The camera's clear colour stayed in its texture.
    EXPECT_LT(screen[2], 50);

    // A texture that is gone draws nothing and breaks nothing.
    cam->SetTargetTexture(nullptr);
    target.reset();
    device->beginFrame();
    RenderScene();
    device->endFrame();
    EXPECT_GT(pixel(device->readPixels(), 32, 24)[2], 200);  // back on the screen
}

}  // namespace
