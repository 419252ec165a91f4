/*
 * Drives scene changes through the static SceneManager and checks which objects live on. A scene
 * is a registered function that fills the world; loading one outside a frame acts at once, while a
 * load asked for during Update waits until the frame ends. Refs taken before the change show
 * afterwards whether their objects were destroyed.
 */
#include "CoreFixture.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {
class Loader : public Behaviour {
  public:
    void Update() override {
        // The result is stored, so a refused request would be repeated on the next Update and an
        // accepted one is made once.
        if (!asked) asked = SceneManager::LoadScene("B");
    }
    bool asked = false;
};
}  // namespace

TEST_F(CoreTest, SceneLoadKeepsOnlySurvivingObjects) {
    SceneManager::Register("A", [] {
        GameObject::Create("a.plain");
        auto* keeper = GameObject::Create("a.keeper");
        GameObject::Create("a.keeper.child", keeper->transform());
        DontDestroyOnLoad(keeper);
        GameObject::Create("a.loader")->AddComponent<Loader>();
    });
    SceneManager::Register("B", [] { GameObject::Create("b.plain"); });

    ASSERT_TRUE(SceneManager::LoadScene("A"));  // outside a frame: at once
    EXPECT_EQ(SceneManager::activeSceneName(), "A");
    Ref<GameObject> plain = GameObject::Find("a.plain");
    Ref<GameObject> child = GameObject::Find("a.keeper/a.keeper.child");
    ASSERT_TRUE(plain);
    ASSERT_TRUE(child);

    Frames(1);  // the loader asks for B during Update; it happens after the frame
    EXPECT_EQ(SceneManager::activeSceneName(), "B");
    EXPECT_FALSE(plain);
    // Only the parent was marked to survive; the child lives on because it belongs to that tree.
    EXPECT_TRUE(child);
    EXPECT_NE(GameObject::Find("a.keeper"), nullptr);
    EXPECT_NE(GameObject::Find("b.plain"), nullptr);
    EXPECT_EQ(GameObject::Find("a.loader"), nullptr);
    // The three are the keeper, its child and b.plain.
    EXPECT_EQ(World::Get().objectCount(), 3u);
    SceneManager::Reset();
}

TEST_F(CoreTest, UnknownSceneIsAnErrorThatDestroysNothing) {
    Ref<GameObject> go = GameObject::Create("x");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("NoSuchScene"), std::string::npos);
    // A load that had been queued despite the error would take effect by the end of this frame.
    Frames(1);
    EXPECT_TRUE(go);
}
