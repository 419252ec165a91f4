#include "CoreFixture.h"

#include "engine/core/AnimationTargets.h"

using namespace engine;

namespace {

class Base : public Behaviour {};
class Derived : public Base {};
class Plain : public Component {};

// A mixed-in interface sits after the component part, so its pointer differs from the
// component's: a lookup must hand back the interface's own address.
class Tinted : public Behaviour, public ColorTarget {
  public:
    void SetAnimatedColor(const Color& c) override { last = c; }
    Color last{};
};

}  // namespace

TEST_F(CoreTest, LookupFindsTheClassItsBasesAndMixedInInterfacesAsACastWould) {
    auto* go = GameObject::Create("lookup");
    auto* plain = go->AddComponent<Plain>();
    auto* derived = go->AddComponent<Derived>();
    auto* tinted = go->AddComponent<Tinted>();

    // Asked twice: the second answer comes from what the class learned the first time.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(go->GetComponent<Plain>(), plain);
        EXPECT_EQ(go->GetComponent<Derived>(), derived);
        EXPECT_EQ(go->GetComponent<Base>(), static_cast<Base*>(derived));
        EXPECT_EQ(go->GetComponent<Behaviour>(), static_cast<Behaviour*>(derived));
        EXPECT_EQ(go->GetComponent<ColorTarget>(), static_cast<ColorTarget*>(tinted));
        EXPECT_EQ(go->GetComponent<VisibilityTarget>(), nullptr);
        EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
        std::vector<Behaviour*> behaviours;
        go->GetComponents(behaviours);
        EXPECT_EQ(behaviours, (std::vector<Behaviour*>{derived, tinted}));
    }
    EXPECT_EQ(ComponentCast<Behaviour>(plain), nullptr);
    EXPECT_EQ(ComponentCast<Behaviour>(nullptr), nullptr);

    // A clone is of the same class and answers the same, at its own address.
    GameObject* copy = Instantiate(go);
    ASSERT_NE(copy->GetComponent<ColorTarget>(), nullptr);
    EXPECT_EQ(copy->GetComponent<ColorTarget>(), static_cast<ColorTarget*>(copy->GetComponent<Tinted>()));
    EXPECT_NE(copy->GetComponent<Base>(), go->GetComponent<Base>());
    copy->GetComponent<ColorTarget>()->SetAnimatedColor({0.5f, 0, 0, 1});
    EXPECT_EQ(copy->GetComponent<Tinted>()->last.r, 0.5f);
}

TEST_F(CoreTest, ObjectsKnowWhetherTheyAreGameObjectsOrComponents) {
    auto* go = GameObject::Create("kind");
    auto* plain = go->AddComponent<Plain>();
    EXPECT_EQ(AsGameObject(go), go);
    EXPECT_EQ(AsComponent(go), nullptr);
    EXPECT_EQ(AsComponent(plain), plain);
    EXPECT_EQ(AsGameObject(plain), nullptr);
    EXPECT_EQ(AsComponent(go->transform()), go->transform());
    EXPECT_EQ(AsGameObject(Instantiate(go)->GetComponent<Plain>()), nullptr);
}

namespace {
class Hearer : public Component {
  public:
    Hearer() { HearWake(); }
    Hearer(const Hearer&) = default;
};
}  // namespace

TEST_F(CoreTest, ObjectsCountTheirBehavioursAndWakeHearersThroughAddCopyAndDestroy) {
    // Showing or hiding an object walks its components only when one of these counts is
    // not zero, so a wrong count would leave a behaviour unwoken or a collider out of play.
    auto* go = GameObject::Create("counted");
    go->AddComponent<Plain>();
    auto* derived = go->AddComponent<Derived>();
    go->AddComponent<Tinted>();
    auto* hearer = go->AddComponent<Hearer>();
    EXPECT_EQ(go->behaviourCount(), 2u);
    EXPECT_EQ(go->wakeHearerCount(), 1u);

    GameObject* copy = Instantiate(go);
    EXPECT_EQ(copy->behaviourCount(), 2u);
    EXPECT_EQ(copy->wakeHearerCount(), 1u);

    World::Get().DestroyImmediate(derived);
    World::Get().DestroyImmediate(hearer);
    EXPECT_EQ(go->behaviourCount(), 1u);
    EXPECT_EQ(go->wakeHearerCount(), 0u);
    EXPECT_EQ(GameObject::Create("bare")->behaviourCount(), 0u);
}

TEST_F(CoreTest, ARememberedLookupIsForgottenWhenTheComponentsChange) {
    auto* go = GameObject::Create("remembered");
    EXPECT_EQ(go->GetComponent<Base>(), nullptr);  // "none" is remembered too
    auto* first = go->AddComponent<Derived>();
    EXPECT_EQ(go->GetComponent<Base>(), first);
    auto* second = go->AddComponent<Base>();
    World::Get().DestroyImmediate(first);
    EXPECT_EQ(go->GetComponent<Base>(), second);
    EXPECT_EQ(go->GetComponent<Derived>(), nullptr);
    World::Get().DestroyImmediate(second);
    EXPECT_EQ(go->GetComponent<Base>(), nullptr);
}

TEST_F(CoreTest, SameClassMeansTheVeryClassNotASharedBase) {
    auto* go = GameObject::Create("classes");
    auto* derived = go->AddComponent<Derived>();
    auto* base = go->AddComponent<Base>();
    auto* copy = Instantiate(go)->GetComponent<Derived>();
    EXPECT_TRUE(derived->SameClassAs(*copy));
    EXPECT_FALSE(derived->SameClassAs(*base));
    EXPECT_FALSE(base->SameClassAs(*derived));
    EXPECT_TRUE(go->transform()->SameClassAs(*copy->transform()));
}
