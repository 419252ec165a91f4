// From scene objects to what the device is asked to draw, and models written as data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;

namespace {

// Gives each test an empty world and its own recording-free device, installed as the global one,
// so draw counts start from nothing.
class SceneWalk : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        setRenderDevice(&device);
    }
    // The world is reset while the device is still installed, and the global pointer is cleared
    // before the device member is destroyed with the fixture.
    void TearDown() override {
        World::Get().Reset();
        setRenderDevice(nullptr);
    }
    // The default argument is evaluated on each call, so every box made without a material runs
    // Material::Make again. Pass one in to test sharing.
    static GameObject* boxAt(Vector3 p, std::shared_ptr<Material> m = Material::Make(Color::white())) {
        GameObject* go = GameObject::Create("box");
        go->transform()->SetPosition(p);
        go->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), std::move(m));
        return go;
    }
    // The screen tests below rely on this size: its centre is (270, 480).
    NullRenderDevice device{540, 960};
};

TEST_F(SceneWalk, OnlyVisibleRenderersOfLiveActiveObjectsAreDrawnByEachCamera) {
    EXPECT_EQ(RenderScene(), 0) << "no camera, nothing drawn";
    GameObject* cam = GameObject::Create("cam");
    cam->AddComponent<Camera>();
    // The one box that should be drawn. Each object after it fails for a different reason:
    // inactive, renderer disabled, inactive parent, template, no mesh.
    boxAt({0, 0, 5});
    boxAt({1, 0, 5})->SetActive(false);
    boxAt({2, 0, 5})->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = boxAt({3, 0, 5});
    child->transform()->SetParent(parent->transform());
    // The child is still active itself, so the walk has to take its ancestors into account.
    parent->SetActive(false);
    GameObject* tmpl = GameObject::CreateTemplate("t");
    tmpl->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), Material::Make(Color::white()));
    GameObject* meshless = GameObject::Create("m");
    meshless->AddComponent<MeshRenderer>();

    device.beginFrame();
    EXPECT_EQ(RenderScene(), 1);
    EXPECT_EQ(device.sceneDrawsThisFrame(), 1);

    // A clone of the template is drawn; a second camera draws everything again.
    Instantiate(tmpl);
    GameObject* cam2 = GameObject::Create("cam2");
    cam2->AddComponent<Camera>()->SetDepth(-1);
    device.beginFrame();
    // Two boxes, the first one and the clone, times two cameras.
    EXPECT_EQ(RenderScene(), 4);
    EXPECT_EQ(device.sceneViewsThisFrame(), 2);
    EXPECT_EQ(Camera::AllRendering().front()->gameObject(), cam2) << "lower depth draws first";
    cam2->GetComponent<Camera>()->SetEnabled(false);
    // There is no beginFrame before this call, so the result counts the draws of this call alone
    // and not those of the frame.
    EXPECT_EQ(RenderScene(), 2);
}

// Boxes are told apart by their x; the view lists them in the order they are drawn.
std::vector<int> DrawnXs(const Camera& cam) {
    std::vector<int> xs;
    for (const auto& d : BuildSceneView(cam).draws)
        xs.push_back(int(d.model.MultiplyPoint(Vector3::zero()).x));
    return xs;
}

TEST_F(SceneWalk, DrawOrderStaysCreationOrderWhateverIsRemoved) {
    struct Case {
        const char* name;
        std::vector<int> removed;
        bool drawBetween = false;  // draw after each removal, so later ones land in a closed list
        bool rendererOnly = false;  // remove the renderer, keep its object
    };
    const Case cases[] = {
        {"none", {}},
        {"the first", {0}},
        {"the last", {7}},
        {"one in the middle", {3}},
        {"a run in the middle", {2, 3, 4}},
        {"every other", {1, 3, 5, 7}},
        {"all but one, newest first", {7, 6, 5, 4, 2, 1, 0}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"scattered, drawn between", {5, 1, 6, 2}, true},
        {"renderers alone", {4, 0, 6}, false, true},
    };
    for (const Case& c : cases) {
        World::Get().Reset();
        const Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 8; ++i) boxes.push_back(boxAt({float(i), 0, 5}));
        DrawnXs(*cam);
        for (int i : c.removed) {
            GameObject* box = boxes[std::size_t(i)];
            if (c.rendererOnly) {
                World::Get().DestroyImmediate(box->GetComponent<MeshRenderer>());
            } else {
                World::Get().DestroyImmediate(box);
            }
            if (c.drawBetween) DrawnXs(*cam);
        }
        std::vector<int> expected;
        GameObject* survivor = nullptr;
        for (int i = 0; i < 8; ++i) {
            if (std::find(c.removed.begin(), c.removed.end(), i) != c.removed.end()) continue;
            expected.push_back(i);
            if (!survivor) survivor = boxes[std::size_t(i)];
        }
        // Newcomers join at the end, a clone as much as a new object.
        boxAt({8, 0, 5});
        boxAt({9, 0, 5});
        expected.insert(expected.end(), {8, 9});
        if (survivor) {
            Instantiate(survivor)->transform()->SetPosition({10, 0, 5});
            expected.push_back(10);
        }
        EXPECT_EQ(DrawnXs(*cam), expected) << c.name;
        EXPECT_EQ(MeshRenderer::All().size(), expected.size()) << c.name;
    }
}

// Builds a view without drawing it, then checks each pose against values worked out by hand.
TEST_F(SceneWalk, ViewCarriesCameraLightFogAndNestedPoses) {
    GameObject* camGo = GameObject::Create("cam");
    camGo->transform()->SetPosition({0, 2, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->SetBackgroundColor(Color(0.1f, 0.2f, 0.3f));
    cam->SetFog(true, Color(1, 0, 0), 20, 80);
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // pointing straight down
    sun->AddComponent<Light>()->SetIntensity(0.5f);

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, 0, 10});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = boxAt({0, 0, 0});
    // With false the child keeps its local values instead of its world pose, so the parent's scale
    // and rotation apply to it in full.
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 1});  // parent's forward is world +x

    const SceneView view = BuildSceneView(*cam);
    ASSERT_EQ(view.draws.size(), 1u);
    // The local offset (0, 0, 1) is scaled to 2, turned to +x by the 90 degree yaw, then moved by
    // the parent's (0, 0, 10).
    EXPECT_EQ(view.draws[0].model.MultiplyPoint(Vector3::zero()), (Vector3{2, 0, 10}));
    // The top of a unit box is at y 0.5, which the inherited scale of 2 lifts to 1.
    EXPECT_EQ(view.draws[0].model.MultiplyPoint({0, 0.5f, 0}), (Vector3{2, 1, 10}));
    // The camera sits at (0, 2, -10) unrotated, so this point is 10 units straight ahead.
    EXPECT_EQ(view.view.MultiplyPoint({0, 2, 0}), (Vector3{0, 0, 10}));
    ASSERT_TRUE(view.clearColor);
    EXPECT_EQ(*view.clearColor, Color(0.1f, 0.2f, 0.3f));
    ASSERT_TRUE(view.light);
    // A light shines along its forward axis, which the 90 degree pitch turns from +z to straight
    // down.
    EXPECT_EQ(view.light->direction, Vector3::down());
    EXPECT_FLOAT_EQ(view.light->intensity, 0.5f);
    EXPECT_TRUE(view.fog.enabled);
    EXPECT_FLOAT_EQ(view.fog.end, 80);

    // Screen points: the box centre straight ahead lands in the middle, depth as distance.
    const Vector3 screen = cam->WorldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(screen.x, 270, 1e-3);
    EXPECT_NEAR(screen.y, 480, 1e-3);
    EXPECT_NEAR(screen.z, 10, 1e-4);
    EXPECT_GT(cam->WorldToScreenPoint({1, 3, 0}).y, 480) << "up is up (origin bottom-left)";
    EXPECT_LT(cam->WorldToViewportPoint({0, 2, -20}).z, 0) << "behind the camera";
}

// material() gives a renderer its own copy, while sharedMaterial() returns whatever it currently
// uses, copied or not.
TEST_F(SceneWalk, OwnMaterialIsCopiedOnFirstUseAndClonesDoNotShareIt) {
    auto shared = Material::Make(Color(1, 0, 0));
    GameObject* a = boxAt({0, 0, 0}, shared);
    GameObject* b = boxAt({1, 0, 0}, shared);
    // The first call to material() copies the red material and puts the copy on b, so the write
    // must not reach the shared one or a.
    b->GetComponent<MeshRenderer>()->material()->color = Color(0, 1, 0);
    EXPECT_EQ(shared->color, Color(1, 0, 0));
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->sharedMaterial(), shared);

    // b already owns its copy here. The clone must make another on first use, otherwise turning c
    // blue would also turn b blue.
    GameObject* c = Instantiate(b);
    c->GetComponent<MeshRenderer>()->material()->color = Color(0, 0, 1);
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial()->color, Color(0, 1, 0));
    EXPECT_EQ(c->GetComponent<MeshRenderer>()->sharedMaterial()->color, Color(0, 0, 1));
}

// Parses a four-part model, then builds a template from it and places a clone.
TEST_F(SceneWalk, ModelDataBuildsPartsWithSharedLooks) {
    std::string error;
    const auto model = ParseModel(R"({"name": "car", "parts": [
        {"name": "body", "primitive": "roundedbox", "position": [0, 0.5, 0], "scale": [1, 0.5, 2],
         "color": "#FF000080", "radius": 0.2},
        {"name": "wheel", "primitive": "cylinder", "rotation": [0, 0, 90], "color": [0.1, 0.1, 0.1]},
        {"name": "wheel2", "primitive": "Cylinder", "color": [0.1, 0.1, 0.1]},
        {"primitive": "quad", "mode": "additive", "lit": false, "fog": false}]})",
                                  error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->parts.size(), 4u);
    // Hex colours are read as red, green, blue, alpha, so the last pair 80 is 128.
    EXPECT_EQ(model->parts[0].material->color, Color::fromBytes(255, 0, 0, 128));
    // Comparing pointers: two parts with the same look get one material object, although the
    // primitive is spelled with a different case.
    EXPECT_EQ(model->parts[1].material, model->parts[2].material);
    EXPECT_EQ(model->parts[1].mesh, Mesh::Primitive(PrimitiveType::Cylinder));
    EXPECT_EQ(model->parts[3].material->renderMode, RenderMode::Additive);
    EXPECT_FALSE(model->parts[3].material->lit || model->parts[3].material->fog);
    // A part without a name is called after its index, counted from zero.
    EXPECT_EQ(model->parts[3].name, "part3");

    // The last argument asks for a template, which is not drawn itself and serves only as a source
    // for Instantiate.
    GameObject* tmpl = BuildModel(*model, nullptr, true);
    EXPECT_TRUE(tmpl->isTemplate());
    GameObject* car = Instantiate(tmpl, Vector3{5, 0, 0}, Quaternion::identity());
    Transform* body = car->transform()->Find("body");
    ASSERT_TRUE(body);
    // The clone's position (5, 0, 0) plus the part's own (0, 0.5, 0).
    EXPECT_EQ(body->position(), (Vector3{5, 0.5f, 0}));
    EXPECT_EQ(body->localScale(), (Vector3{1, 0.5f, 2}));
    std::vector<MeshRenderer*> parts;
    car->GetComponentsInChildren(parts);
    EXPECT_EQ(parts.size(), 4u);
}

TEST_F(SceneWalk, ModelsAndMaterialsLoadByPathAndModelsBecomeTemplates) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto root = std::filesystem::temp_directory_path() / ("tl-models-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Models");
    std::filesystem::create_directories(root / "Materials");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before anything loads them.
    std::ofstream(root / "Models/cone.json") << R"({"name": "cone", "parts": [{"primitive": "capsule"}]})";
    std::ofstream(root / "Models/broken.json") << R"({"name": "broken", "parts": [{"primitive": "torus"}]})";
    std::ofstream(root / "Materials/glass.json") << R"({"color": [0, 0, 1, 0.5], "mode": "transparent"})";
    // From here on paths are relative to this directory and leave out the .json ending.
    Resources::SetAssetRoot(root);

    ASSERT_TRUE(Resources::Load<ModelData>("Models/cone"));
    // This file exists but names an unknown primitive, while the next one does not exist. Both
    // must come back empty.
    EXPECT_FALSE(Resources::Load<ModelData>("Models/broken"));
    EXPECT_FALSE(Resources::Load<ModelData>("Models/missing"));
    const auto glass = Resources::Load<Material>("Materials/glass");
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass->renderMode, RenderMode::Transparent);
    EXPECT_EQ(glass, Resources::Load<Material>("Materials/glass")) << "cached: one shared material";

    // Registers the built template under the same path that LoadTemplate looks up below.
    ASSERT_TRUE(RegisterModelTemplate("Models/cone"));
    EXPECT_FALSE(RegisterModelTemplate("Models/broken"));
    const GameObject* tmpl = Resources::LoadTemplate("Models/cone");
    ASSERT_TRUE(tmpl);
    GameObject* cone = Instantiate(tmpl);
    EXPECT_TRUE(cone->GetComponentInChildren<MeshRenderer>()->isVisible());

    // Put the root back before the directory is deleted, so later loads do not point into it.
    Resources::SetAssetRoot({});
    std::filesystem::remove_all(root);
}

TEST_F(SceneWalk, MalformedModelsNameThePartAndField) {
    // Each row pairs a bad document with text its error must contain. Parts are counted from zero,
    // so the bad second part is reported as part 1. Wrong types fail too: lit must be a boolean,
    // not 1.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON object"},
        {R"({"name": "m"})", "\"parts\" must be a list"},
        {R"({"name": "m", "parts": [{"primitive": "box"}, {"primitive": "teapot"}]})", "part 1: unknown primitive"},
        {R"({"name": "m", "parts": [{"primitive": "box", "position": [1, 2]}]})", "part 0: \"position\""},
        {R"({"name": "m", "parts": [{"primitive": "box", "color": "#12345"}]})", "part 0: \"color\""},
        {R"({"name": "m", "parts": [{"primitive": "box", "mode": "glass"}]})", "part 0: \"mode\""},
        {R"({"name": "m", "parts": [{"primitive": "box", "lit": 1}]})", "part 0: \"lit\""},
        {R"({"name": "m", "parts": [{"scale": [1, 1, 1]}]})", "part 0: \"primitive\" is missing"},
    };
    for (const auto& [json, message] : cases) {
        // Declared inside the loop so that a message left by one row cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(ParseModel(json, error)) << json;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
