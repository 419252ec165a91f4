#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/AnimationTargets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateData.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// World and asset root are global, so both are put back after each test. The world is emptied
// first, while the root its objects were loaded from is still set.
class AnimTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override {
        World::Get().Reset();
        Resources::SetAssetRoot({});
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Tick();
    }
};

// Something tintable and hideable, as renderers and images are.
class Tint : public Component, public ColorTarget, public VisibilityTarget {
  public:
    void SetAnimatedColor(const Color& c) override { color = c; }
    void SetAnimatedVisible(bool v) override { visible = v; }
    Color color = Color::white();
    bool visible = true;
};

class OnUpdate : public Behaviour {
  public:
    explicit OnUpdate(std::function<void()> fn) : m_fn(std::move(fn)) {}
    void Update() override { m_fn(); }
    std::function<void()> m_fn;
};

AnimationClipPtr clipOf(const char* json) {
    std::string err;
    auto c = ParseAnimationClip(json, &err);
    EXPECT_TRUE(c) << err;
    return c;
}

// Idle holds the head down; "action" pops it up for 0.5 s, then back to idle.
AnimatorControllerPtr mole() {
    // Pop gives no length of its own, so exitTime 1.0 is measured against its clip, which ends
    // with the key at 0.5 s.
    std::string err;
    auto c = ParseAnimatorController(R"({
      "default": "Mole_End_Idle",
      "parameters": [{"name": "action", "type": "trigger"}],
      "states": [
        {"name": "Mole_End_Idle", "clip": {"curves": [{"path": "head", "property": "position", "keys": [[0, 0,0,0]]}]}},
        {"name": "Pop", "loop": false,
         "clip": {"curves": [{"path": "head", "property": "position", "keys": [[0, 0,0,0], [0.5, 0,1,0]]}]}}],
      "transitions": [
        {"from": "Mole_End_Idle", "to": "Pop", "conditions": [{"trigger": "action"}]},
        {"from": "Pop", "to": "Mole_End_Idle", "exitTime": 1.0}]})",
                                     &err);
    EXPECT_TRUE(c) << err;
    return c;
}

}  // namespace

TEST_F(AnimTest, AnimatorTriggerChangesStateAfterUpdateAndDrivesTheClip) {
    auto* go = GameObject::Create("mole");
    // The name must equal the "head" path in the clips, which is looked up below the object that
    // carries the Animator.
    auto* head = GameObject::Create("head", go->transform());
    auto* anim = go->AddComponent<Animator>(mole());
    std::string seenInUpdate;
    go->AddComponent<OnUpdate>([&] {
        seenInUpdate = std::string(anim->currentStateName());
        if (Time::frameCount() == 2) anim->SetTrigger("action");
    });
    Frames(2);
    // Set in frame 2's Update, taken after it: the game sees it from frame 3.
    EXPECT_EQ(seenInUpdate, "Mole_End_Idle");
    EXPECT_TRUE(anim->IsInState("Pop"));
    Frames(1);
    EXPECT_EQ(seenInUpdate, "Pop");
    // Frame 3 ran 1/60 s of Pop: head rises 2 units a second.
    EXPECT_NEAR(head->transform()->localPosition().y, 2.0f / 60.0f, 1e-4f);
    // With these 30 frames Pop has had 31/60 s, just over its 0.5 s, so the exit transition has
    // been taken. Idle's single key then puts the head back at y = 0.
    Frames(30);
    EXPECT_TRUE(anim->IsInState("Mole_End_Idle"));
    EXPECT_NEAR(head->transform()->localPosition().y, 0.0f, 1e-5f);
}

TEST_F(AnimTest, DisabledAnimatorFreezesAndRestartsInItsDefaultState) {
    auto* go = GameObject::Create("mole");
    GameObject::Create("head", go->transform());
    auto* anim = go->AddComponent<Animator>(mole());
    anim->SetTrigger("action");
    Frames(1);
    ASSERT_TRUE(anim->IsInState("Pop"));
    const float before = anim->GetCurrentAnimatorStateInfo().normalizedTime;
    anim->SetEnabled(false);
    // Sixty frames are one second, twice the length of Pop, so a machine that still ran would have
    // left the state by now.
    Frames(60);
    EXPECT_TRUE(anim->IsInState("Pop"));
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, before);
    // Enabling resets the machine immediately; no tick is needed before the default state can be
    // seen.
    anim->SetEnabled(true);
    EXPECT_TRUE(anim->IsInState("Mole_End_Idle"));
}

TEST_F(AnimTest, LegacyClipPlaysOnceByNameAndStops) {
    auto* go = GameObject::Create("comet");
    auto* fx = GameObject::Create("fx", go->transform());
    auto* tint = fx->AddComponent<Tint>();
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(clipOf(R"({"name": "comet_start", "curves": [
        {"property": "position", "keys": [[0, 0,0,0], [0.5, 0,0,5]]},
        {"path": "fx", "property": "color", "keys": [[0, 1,1,1], [0.5, 1,0,0, 0]]},
        {"path": "fx", "property": "visible", "keys": [[0, 0], [0.25, 1]]}]})"));

    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_FALSE(anim->isPlaying());  // nothing plays by itself without a default clip
    ASSERT_TRUE(anim->Play("comet_start"));
    EXPECT_TRUE(anim->IsPlaying("comet_start"));

    // At 0.1 s the position has covered a fifth of its way to 5, so z is 1, and green has dropped
    // a fifth, to 0.8. Visibility is stepped and stays off until its key at 0.25 s.
    Frames(6);  // 0.1 s
    EXPECT_NEAR(go->transform()->position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(tint->color.g, 0.8f, 1e-4f);
    EXPECT_FALSE(tint->visible);
    anim->Play("comet_start");  // already playing: goes on, no rewind
    Frames(12);                 // 0.3 s
    // A rewind in Play would have left only 0.2 s on the clock, and z would be 2.
    EXPECT_NEAR(go->transform()->position().z, 3.0f, 1e-4f);
    EXPECT_TRUE(tint->visible);

    Frames(12);  // past 0.5 s: last pose, stopped
    EXPECT_FALSE(anim->IsPlaying("comet_start"));
    EXPECT_NEAR(go->transform()->position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(tint->color.a, 0.0f, 1e-5f);
    // Moving the object off the last pose is what exposes a clip that still writes: it would set z
    // to 5 again.
    go->transform()->SetPosition({0, 0, 0});
    Frames(2);  // a stopped clip leaves the object alone
    EXPECT_EQ(go->transform()->position(), Vector3::zero());
}

TEST_F(AnimTest, LoopingClipSwitchesAChildAndPlaysAutomatically) {
    auto* tmpl = GameObject::CreateTemplate("blinker");
    GameObject::Create("light", tmpl->transform());
    auto* a = tmpl->AddComponent<Animation>();
    // The third key repeats the first value only to make the clip 0.5 s long; without it the loop
    // would be 0.25 s and the light would have no time off.
    a->SetClip(clipOf(R"({"name": "blink", "wrap": "loop",
        "curves": [{"path": "light", "property": "active", "keys": [[0, 1], [0.25, 0], [0.5, 1]]}]})"));

    auto* one = Instantiate(tmpl);
    auto* light = one->transform()->Find("light")->gameObject();
    auto* anim = one->GetComponent<Animation>();
    EXPECT_TRUE(anim->IsPlaying("blink"));  // started on enable
    Frames(18);                             // 0.3 s
    EXPECT_FALSE(light->activeSelf());
    // 33 frames are 0.55 s, which wraps to 0.05 s, where the first key turns the light on again.
    Frames(15);  // 0.55 s: looped into its second round
    EXPECT_TRUE(light->activeSelf());
    EXPECT_TRUE(anim->isPlaying());
    // The template's own light is untouched by the clone's clip.
    EXPECT_TRUE(tmpl->transform()->Find("light")->gameObject()->activeSelf());
}

TEST_F(AnimTest, ClipsAndControllersLoadAsResources) {
    const auto root = std::filesystem::path(TL_BINARY_DIR) / "anim_test_assets";
    std::filesystem::create_directories(root / "Anim");
    // Each stream is a temporary that is closed at the end of its statement, so the files are
    // complete before anything is loaded.
    std::ofstream(root / "Anim/pop.json")
        << R"({"name": "pop", "curves": [{"property": "scale", "keys": [[0, 1,1,1], [1, 2,2,2]]}]})";
    std::ofstream(root / "Anim/mole.json") << R"({"parameters": [{"name": "go", "type": "trigger"}],
        "states": [{"name": "Idle"}, {"name": "Pop", "clip": "Anim/pop"}],
        "transitions": [{"from": "Idle", "to": "Pop", "conditions": [{"trigger": "go"}]}]})";
    std::ofstream(root / "Anim/broken.json") << R"({"states": [{"name": "A", "clip": "Anim/nowhere"}]})";
    std::ofstream(root / "mole_obj.json")
        << R"({"components": [{"type": "Animator", "controller": "Anim/mole"},
        {"type": "Animation", "clips": ["Anim/pop"], "playAutomatically": false}]})";
    std::ofstream(root / "typo_obj.json")
        << R"({"components": [{"type": "Animation", "clips": ["Anim/pops"]}]})";
    Resources::SetAssetRoot(root);
    // Templates name their components by type, so "Animator" and "Animation" have to be registered
    // before LoadTemplate meets them below.
    RegisterAnimationComponents();

    const auto ctl = Resources::Load<AnimatorController>("Anim/mole");
    ASSERT_TRUE(ctl);
    // This compares pointers: the controller's string reference and the direct load must give the
    // same object, not two equal copies.
    EXPECT_EQ(ctl->states[1].clip, Resources::Load<AnimationClip>("Anim/pop"));  // one shared clip
    // One clip that cannot be found makes the whole controller fail to load.
    EXPECT_FALSE(Resources::Load<AnimatorController>("Anim/broken"));
    EXPECT_FALSE(Resources::Load<AnimationClip>("Anim/absent"));

    const GameObject* tmpl = Resources::LoadTemplate("mole_obj");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->GetComponent<Animator>()->controller(), ctl);
    EXPECT_EQ(tmpl->GetComponent<Animation>()->clip(), Resources::Load<AnimationClip>("Anim/pop"));
    EXPECT_FALSE(tmpl->GetComponent<Animation>()->playAutomatically());
    // The call itself only returns null, so the name of the missing clip has to be found in the
    // captured error output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Resources::LoadTemplate("typo_obj"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Anim/pops"), std::string::npos);

    auto* go = GameObject::Create("m");
    auto* anim = go->AddComponent<Animator>(ctl);
    anim->SetTrigger("go");
    // A tick of zero takes the transition without advancing time. The next one then lands at 0.5 s
    // of a 1 s clip, where the scale is halfway from 1 to 2.
    anim->Tick(0.0f);
    anim->Tick(0.5f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-5f);
}
