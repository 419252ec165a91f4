// The 3D pass on a real context, checked by reading pixels back.
#include "GlFixture.h"

#include "engine/render/SceneView.h"

using namespace engine;
using testgl::Rgba;

namespace {

class GlScene : public testgl::GlTest {
protected:
    // Camera at the origin looking along +z; no fog, no light unless a test adds them.
    SceneView baseView() const {
        SceneView v;
        v.SetCamera(Vector3::zero(), Quaternion::identity(), 60, 64.0f / 48.0f, 0.3f, 1000);
        v.clearColor = Color(0, 0, 0);
        v.light.reset();
        v.ambient = Color::black();
        return v;
    }
    static SceneDraw at(const std::shared_ptr<const Mesh>& mesh, const Material& material, Vector3 position,
                        Vector3 scale = Vector3::one(), Quaternion rotation = Quaternion::identity()) {
        return {mesh.get(), &material, Matrix4x4::TRS(position, rotation, scale)};
    }
    std::vector<std::uint8_t> render(const SceneView& view) {
        device->beginFrame();
        device->DrawScene(view);
        device->endFrame();
        return device->readPixels();
    }
    static void expectNear(Rgba got, Rgba want, int tolerance, const char* what) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[std::size_t(i)], want[std::size_t(i)], tolerance) << what << " channel " << i;
    }
    std::shared_ptr<const Mesh> box = Mesh::Box();
    std::shared_ptr<const Mesh> quad = Mesh::Quad();
};

TEST_F(GlScene, BoxInFrontShowsAtTheCentreOverTheClearColour) {
    const Material red = *Material::Make(Color(1, 0, 0), false);
    SceneView view = baseView();
    view.clearColor = Color(0, 0, 1);
    view.draws.push_back(at(box, red, {0, 0, 5}));
    const auto image = render(view);
    expectNear(centre(image), {255, 0, 0, 255}, 1, "centre");
    expectNear(pixel(image, 1, 1), {0, 0, 255, 255}, 1, "corner");
    // Behind the camera, beyond the far plane or off to a side: not even sent to the GPU.
    view.draws = {at(box, red, {0, 0, -5}), at(box, red, {0, 0, 1200}), at(box, red, {40, 0, 5}),
                  at(box, red, {0, -40, 5})};
    expectNear(centre(render(view)), {0, 0, 255, 255}, 1, "out of view");
    EXPECT_EQ(device->lastFrameDrawCalls(), 0);
    // A long road whose middle lies behind the camera still shows the part in front.
    view.draws = {at(box, red, {0, -1, -40}, {4, 0.1f, 100})};
    EXPECT_EQ(pixel(render(view), 32, 46)[0], 255);
}

// What reached the GPU in the last frame.
struct Drawn {
    long long instances, triangles;
};

class GlSceneCulling : public GlScene {
protected:
    Drawn drawnBy(const SceneView& view) {
        device->resetStats();
        render(view);
        return {device->sceneStats().instances, device->sceneStats().triangles};
    }
};

// A bar across the road just behind the camera: its bounding sphere reaches deep into the view,
// its box does not.
TEST_F(GlSceneCulling, LongThingsBehindOrBesideTheViewAreNotDrawn) {
    const Material red = *Material::Make(Color(1, 0, 0), false);
    SceneView view = baseView();
    view.draws = {at(box, red, {0, 0, -3}, {100, 1, 1}), at(box, red, {30, 0, 10}, {1, 100, 1})};
    EXPECT_EQ(drawnBy(view).instances, 0);
    // Half in view: drawn.
    view.draws = {at(box, red, {0, 0, 0}, {1, 1, 100})};
    EXPECT_EQ(drawnBy(view).instances, 1);
}

// Wholly past the fog's end, fogged and in front of the fog's own colour, a thing cannot be
// seen; in front of another colour, or of anything that escapes the fog, it can.
TEST_F(GlSceneCulling, ThingsLostInTheFogAreNotDrawn) {
    const Material grey = *Material::Make(Color(0.5f, 0.5f, 0.5f), false);
    Material clear = grey;
    clear.fog = false;
    SceneView view = baseView();
    view.fog = {true, Color(0.2f, 0.4f, 0.8f), 10, 50};
    view.clearColor = view.fog.color;
    const SceneDraw far = at(box, grey, {0, 0, 60}), straddling = at(box, grey, {0, 0, 50}, {1, 1, 4});
    view.draws = {far, straddling};
    EXPECT_EQ(drawnBy(view).instances, 1) << "the one reaching back out of the fog stays";
    view.clearColor = Color(0, 0, 0);
    EXPECT_EQ(drawnBy(view).instances, 2) << "a fog-coloured shape on another colour shows";
    view.clearColor = view.fog.color;
    view.draws = {far, at(box, clear, {0, 0, 80}, {5, 5, 1})};
    EXPECT_EQ(drawnBy(view).instances, 2) << "it covers something the fog does not hide";
}

TEST_F(GlScene, RightIsRightAndUpIsUp) {
    const Material white = *Material::Make(Color::white(), false);
    SceneView view = baseView();
    view.draws.push_back(at(box, white, {2, 1, 6}, {0.5f, 0.5f, 0.5f}));
    auto image = render(view);
    // +x is screen right, +y is screen up in the left-handed frame.
    const int w = device->framebufferWidth(), h = device->framebufferHeight();
    int litRight = 0, litLeft = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (pixel(image, x, y)[0] < 128) continue;
            (x > w / 2 ? litRight : litLeft)++;
            EXPECT_LT(y, h / 2) << "below the centre";
        }
    EXPECT_GT(litRight, 0);
    EXPECT_EQ(litLeft, 0);

    // A camera turned 90 degrees to the right sees what lies on +x straight ahead.
    view.SetCamera(Vector3::zero(), Quaternion::Euler(0, 90, 0), 60, 64.0f / 48.0f, 0.3f, 1000);
    view.draws = {at(box, white, {6, 0, 0})};
    expectNear(centre(render(view)), {255, 255, 255, 255}, 1, "turned camera");
}

TEST_F(GlScene, LightFallsOnTheFacesTurnedToIt) {
    const Material grey = *Material::Make(Color(0.5f, 0.5f, 0.5f));
    struct Case {
        const char* what;
        Vector3 lightTravels;
        Vector3 scale;
        int expected;  // 0.5 * (ambient 0.2 + diffuse)
    };
    const Case cases[] = {
        {"light from behind the camera", {0, 0, 1}, {1, 1, 1}, 153},
        {"light from behind the box", {0, 0, -1}, {1, 1, 1}, 26},
        // Mirrored: the front must still be drawn, with its normal still facing the camera.
        {"mirrored box", {0, 0, 1}, {-1, 1, 1}, 153},
        {"squashed box", {0, 0, 1}, {3, 0.5f, 1}, 153},
    };
    for (const Case& c : cases) {
        SceneView view = baseView();
        view.ambient = Color(0.2f, 0.2f, 0.2f);
        view.light = DirectionalLight{c.lightTravels, Color::white(), 1.0f};
        view.draws.push_back(at(box, grey, {0, 0, 5}, c.scale));
        expectNear(centre(render(view)), {c.expected, c.expected, c.expected, 255}, 3, c.what);
    }
}

TEST_F(GlScene, ThinSlabsAreLitLikeCubes) {
    // A road: very flat and very long, so its normals go through an extreme uneven scale.
    const Material grey = *Material::Make(Color(0.5f, 0.5f, 0.5f));
    SceneView view = baseView();
    view.ambient = Color(0.2f, 0.2f, 0.2f);
    view.light = DirectionalLight{{0, -1, 0}, Color::white(), 1.0f};
    view.draws.push_back(at(box, grey, {0, -1, 70}, {9, 0.02f, 140}));
    expectNear(pixel(render(view), 32, 44), {153, 153, 153, 255}, 3, "top face");
}

TEST_F(GlScene, FogTintsDistantThingsOnly) {
    const Material white = *Material::Make(Color::white(), false);
    Material noFog = white;
    noFog.fog = false;
    SceneView view = baseView();
    view.fog = {true, Color(1, 0, 0), 10, 50};
    view.draws.push_back(at(box, white, {-1.5f, 0, 4}));  // before the fog starts
    view.draws.push_back(at(box, white, {6, 0, 40}, {6, 6, 6}));  // three quarters into it
    view.draws.push_back(at(box, noFog, {-12, -12, 40}, {6, 6, 6}));
    const auto image = render(view);
    const int w = device->framebufferWidth(), h = device->framebufferHeight();
    expectNear(pixel(image, w / 2 - 14, h / 2), {255, 255, 255, 255}, 2, "near");
    // Front face at depth 37: (50 - 37) / 40 of the white left.
    const int left = int(255 * 13.0 / 40.0 + 0.5);
    expectNear(pixel(image, w / 2 + 8, h / 2), {255, left, left, 255}, 3, "far");
    expectNear(pixel(image, 18, 38), {255, 255, 255, 255}, 2, "fog off");
}

TEST_F(GlScene, TransparentSortedFarthestFirstAndHiddenBehindOpaque) {
    const Material red = *Material::Make(Color(1, 0, 0, 0.5f), false, RenderMode::Transparent);
    const Material blue = *Material::Make(Color(0, 0, 1, 0.5f), false, RenderMode::Transparent);
    const Material wall = *Material::Make(Color(0, 1, 0), false);
    SceneView view = baseView();
    // Listed nearest first, the wrong way round for blending.
    view.draws.push_back(at(quad, red, {0, 0, 5}, {10, 10, 1}));
    view.draws.push_back(at(quad, blue, {0, 0, 8}, {10, 10, 1}));
    // Red over (blue over black): red half, blue a quarter.
    expectNear(centre(render(view)), {128, 0, 64, 255}, 3, "sorted");

    // An opaque wall in front hides them, whatever the order.
    view.draws.insert(view.draws.begin(), at(quad, wall, {0, 0, 3}, {10, 10, 1}));
    expectNear(centre(render(view)), {0, 255, 0, 255}, 1, "behind a wall");
}

TEST_F(GlScene, AdditiveFlashBrightensAndFadesIntoFog) {
    const Material base = *Material::Make(Color(0.25f, 0.25f, 0.25f), false);
    const Material flash = *Material::Make(Color(1, 0.5f, 0, 0.5f), false, RenderMode::Additive);
    SceneView view = baseView();
    view.fog = {true, Color(0, 0, 1), 100, 200};
    view.draws.push_back(at(quad, flash, {0, 0, 5}, {10, 10, 1}));
    view.draws.push_back(at(quad, base, {0, 0, 9}, {20, 20, 1}));
    expectNear(centre(render(view)), {64 + 128, 64 + 64, 64, 255}, 3, "added");
    // Deep in fog a flash adds nothing rather than painting fog colour over the scene.
    view.draws = {at(quad, base, {0, 0, 250}, {400, 400, 1}), at(quad, flash, {0, 0, 240}, {400, 400, 1})};
    expectNear(centre(render(view)), {0, 0, 255, 255}, 2, "in fog");
}

TEST_F(GlScene, TwoDimensionalDrawsLandOverTheScene) {
    const Material red = *Material::Make(Color(1, 0, 0), false);
    SceneView view = baseView();
    view.draws.push_back(at(quad, red, {0, 0, 2}, {10, 10, 1}));
    device->beginFrame();
    device->DrawQuad2D({0, 0, 32, 48}, kFullUV, {}, Color(0, 1, 0));  // queued before the scene
    device->DrawScene(view);
    device->endFrame();
    const auto image = device->readPixels();
    expectNear(pixel(image, 10, 24), {0, 255, 0, 255}, 1, "ui");
    expectNear(pixel(image, 50, 24), {255, 0, 0, 255}, 1, "scene");

    // A second view without a clear colour draws over the first, keeping its colour.
    SceneView overlay = baseView();
    overlay.clearColor.reset();
    const Material blue = *Material::Make(Color(0, 0, 1), false);
    overlay.draws.push_back(at(box, blue, {1.2f, 0, 5}, {0.5f, 0.5f, 0.5f}));
    device->beginFrame();
    device->DrawScene(view);
    device->DrawScene(overlay);
    device->endFrame();
    const auto both = device->readPixels();
    expectNear(pixel(both, 5, 5), {255, 0, 0, 255}, 1, "first view kept");
    expectNear(pixel(both, 32 + 11, 24), {0, 0, 255, 255}, 1, "second view drawn");
}

TEST_F(GlScene, OpaqueDrawsOfOneMeshShareACallAndKeepTheirOwnLook) {
    const auto sphere = Mesh::Sphere();
    std::vector<Material> looks;
    for (int i = 0; i < 8; ++i) looks.push_back(*Material::Make(Color(float(i) / 7.0f, 1, 0), false));
    const Material glass = *Material::Make(Color(0, 0, 1, 0.5f), false, RenderMode::Transparent);
    SceneView view = baseView();
    for (int i = 0; i < 8; ++i) {
        view.draws.push_back(at(box, looks[std::size_t(i)], {float(i) - 3.5f, 1.5f, 10}, {0.8f, 0.8f, 0.8f}));
        view.draws.push_back(at(sphere, looks[std::size_t(i)], {float(i) - 3.5f, -1.5f, 10}));
    }
    view.draws.push_back(at(quad, glass, {0, 0, 6}, {0.5f, 0.5f, 1}));
    const auto image = render(view);
    EXPECT_EQ(device->lastFrameDrawCalls(), 3) << "boxes, spheres, then the glass";
    // Each instance keeps its own colour: the leftmost box has no red, the rightmost full red.
    int leftRed = 255, rightRed = 0;
    for (int x = 0; x < 64; ++x) {
        const Rgba p = pixel(image, x, 17);
        if (p[1] < 200) continue;
        leftRed = std::min(leftRed, p[0]);
        rightRed = std::max(rightRed, p[0]);
    }
    EXPECT_LT(leftRed, 10);
    EXPECT_GT(rightRed, 245);
}

TEST_F(GlScene, TexturedAndReleasedMeshesLeaveTheGpu) {
    const std::uint8_t rgba[] = {255, 255, 0, 255};
    Material textured = *Material::Make(Color(1, 0.5f, 1), false);
    textured.texture = device->createTexture(1, 1, rgba);
    auto temporary = Mesh::Box();
    SceneView view = baseView();
    view.draws.push_back(at(temporary, textured, {0, 0, 5}));
    expectNear(centre(render(view)), {255, 128, 0, 255}, 2, "texture times colour");
    EXPECT_EQ(device->uploadedMeshCount(), 1u);
    temporary.reset();
    device->collectReleasedMeshes();
    EXPECT_EQ(device->uploadedMeshCount(), 0u);
}

}  // namespace
