#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "framework/MonoSingletonBase.h"
#include "framework/PersistentManager.h"
#include "session/Session.h"

using namespace engine;

namespace {

class Dialog : public MonoSingletonBase<Dialog> {
  public:
    void Awake() override {
        // The base Awake has to run first: the check below expects instance() to be this object
        // already.
        MonoSingletonBase::Awake();
        sawItself = instance() == this;
    }
    bool sawItself = false;
};

class AudioBoss : public PersistentManager<AudioBoss> {
  public:
    static constexpr const char* kObjectName = "AudioBoss";
    void Awake() override {
        PersistentManager::Awake();
        ++awakes;
        selfFound = Instance() == this;  // no second manager from inside its own Awake
    }
    int awakes = 0;
    bool selfFound = false;
};

struct SingletonTest : ::testing::Test {
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override {
        World::Get().Reset();
        // Scenes are registered with SceneManager, not the World, so it gets a reset of its own.
        SceneManager::Reset();
    }
};

}  // namespace

TEST_F(SingletonTest, MonoSingletonIsLatestAwakeObjectAndReadsMissingAfterDestroy) {
    EXPECT_EQ(Dialog::instance(), nullptr);
    auto* a = GameObject::Create("a")->AddComponent<Dialog>();
    EXPECT_TRUE(a->sawItself);
    auto* b = GameObject::Create("b")->AddComponent<Dialog>();
    EXPECT_EQ(Dialog::instance(), b);
    Destroy(b->gameObject());
    World::Get().Tick();
    EXPECT_EQ(Dialog::instance(), nullptr);  // not handed back to the older one
}

TEST_F(SingletonTest, PersistentManagerCreatesOneNamedObjectThatSurvivesSceneLoads) {
    SceneManager::Register("Empty", [] {});
    AudioBoss* m = AudioBoss::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->selfFound);
    EXPECT_EQ(m->awakes, 1);
    EXPECT_EQ(AudioBoss::Instance(), m);
    EXPECT_EQ(GameObject::Find("AudioBoss"), m->gameObject());
    // A handle, not an address: a new manager may well be built where the old one stood.
    const Ref<AudioBoss> kept(m);
    ASSERT_TRUE(SceneManager::LoadScene("Empty"));
    ASSERT_TRUE(kept) << "the manager outlives the load";
    EXPECT_EQ(AudioBoss::Instance(), kept.get());
    EXPECT_EQ(World::Get().objectCount(), 1u);

    // Once destroyed, the next use makes a fresh one.
    Destroy(m->gameObject());
    World::Get().Tick();
    AudioBoss* again = AudioBoss::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(World::Get().objectCount(), 1u);
}

TEST_F(SingletonTest, AFreshSessionMakesItsOwnManagerAndKnowsNoDialogOfAnother) {
    AudioBoss* outer = AudioBoss::Instance();
    auto* dialog = GameObject::Create("d")->AddComponent<Dialog>();
    {
        Session fresh(tldata::SaveBinding{"/fresh", "pw"});
        const Session::Scope current(fresh);
        EXPECT_EQ(Dialog::instance(), nullptr);
        EXPECT_EQ(AudioBoss::existing(), nullptr);
        AudioBoss* inner = AudioBoss::Instance();
        EXPECT_NE(inner, outer);
        EXPECT_EQ(inner->awakes, 1);
    }
    EXPECT_EQ(AudioBoss::Instance(), outer);
    EXPECT_EQ(Dialog::instance(), dialog);
}
