/*
 * Checks the transform tree: how local values combine into world poses, what reparenting keeps,
 * and how objects are found by path, tag and order. It also checks which behaviours a pause
 * broadcast reaches. Each test builds its own small tree under the CoreTest fixture, and the
 * expected positions are simple enough to work out by hand.
 */
#include "CoreFixture.h"

using namespace engine;

TEST_F(CoreTest, WorldPoseComposesThroughTheParentChain) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    auto* c = GameObject::Create("c", b->transform());
    a->transform()->SetLocalPosition({10, 0, 0});
    a->transform()->SetLocalEulerAngles({0, 90, 0});  // +z turns into +x
    a->transform()->SetLocalScale({2, 2, 2});
    b->transform()->SetLocalPosition({0, 0, 1});
    c->transform()->SetLocalPosition({0, 1, 0});

    // Scale comes first, then rotation, then translation: b's local (0, 0, 1) doubles to (0, 0,
    // 2), turns to (2, 0, 0) and moves by 10 to x = 12. For c, the local height of 1 doubles to 2.
    EXPECT_EQ(b->transform()->position(), (Vector3{12, 0, 0}));
    EXPECT_EQ(c->transform()->position(), (Vector3{12, 2, 0}));
    EXPECT_EQ(c->transform()->forward(), Vector3::right());
    EXPECT_EQ(c->transform()->lossyScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(c->transform()->InverseTransformPoint(c->transform()->TransformPoint({1, 2, 3})),
              (Vector3{1, 2, 3}));

    // Setting a world pose under a parent lands exactly there.
    c->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(c->transform()->position(), Vector3::zero());
}

TEST_F(CoreTest, ReparentingKeepsWorldPoseOrLocalValuesAndRefusesCycles) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->transform()->SetPosition({5, 0, 0});
    b->transform()->SetPosition({1, 0, 0});
    // With true the world pose is kept and the local one recomputed: 1 - 5 = -4. With false,
    // further down, the local -4 is kept and becomes the world position once there is no parent.
    ASSERT_TRUE(b->transform()->SetParent(a->transform(), true));
    EXPECT_EQ(b->transform()->position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(b->transform()->localPosition(), (Vector3{-4, 0, 0}));
    ASSERT_TRUE(b->transform()->SetParent(nullptr, false));
    EXPECT_EQ(b->transform()->position(), (Vector3{-4, 0, 0}));

    b->transform()->SetParent(a->transform());
    EXPECT_FALSE(a->transform()->SetParent(b->transform()));  // would make a cycle
    // A live object may not hang under a template, or it would become part of a tree that never
    // wakes.
    EXPECT_FALSE(a->transform()->SetParent(GameObject::CreateTemplate("t")->transform()));
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(CoreTest, FindWalksNamePathsAndChildOrderIsKept) {
    auto* root = GameObject::Create("Road");
    auto* tile = GameObject::Create("Tile", root->transform());
    GameObject::Create("Spawn0", tile->transform());
    auto* s1 = GameObject::Create("Spawn1", tile->transform());
    s1->SetActive(false);
    s1->SetTag("Spawn");

    // A search from a transform ignores the active state, unlike the static Find and FindWithTag
    // below.
    EXPECT_EQ(root->transform()->Find("Tile/Spawn1"), s1->transform());  // inactive found too
    EXPECT_EQ(root->transform()->Find("Tile/Nope"), nullptr);
    EXPECT_EQ(GameObject::Find("Road/Tile"), tile);
    EXPECT_EQ(GameObject::Find("Tile/Spawn0"), nullptr);  // a path starts at a root
    EXPECT_EQ(GameObject::Find("Spawn1"), nullptr);       // Find sees only active objects
    EXPECT_EQ(GameObject::FindWithTag("Spawn"), nullptr);

    s1->transform()->SetAsFirstSibling();
    EXPECT_EQ(tile->transform()->GetChild(0), s1->transform());
    EXPECT_EQ(s1->transform()->GetSiblingIndex(), 0);
    // The search begins with the object itself, so the tile's own Transform comes before those of
    // its children.
    EXPECT_EQ(tile->transform()->GetComponentInChildren<Transform>(), tile->transform());
}

TEST_F(CoreTest, ApplicationPauseReachesAwakeBehaviours) {
    struct Pausable : Behaviour {
        std::vector<bool> notices;
        void OnApplicationPause(bool p) override { notices.push_back(p); }
    };
    auto* p = GameObject::Create("p")->AddComponent<Pausable>();
    auto* hidden = GameObject::Create("h");
    // Deactivating comes before AddComponent; on an active object the behaviour would wake as it
    // is added and then receive the notices.
    hidden->SetActive(false);
    auto* sleeper = hidden->AddComponent<Pausable>();  // never awoken
    World::Get().BroadcastApplicationPause(true);
    World::Get().BroadcastApplicationPause(false);
    EXPECT_EQ(p->notices, (std::vector<bool>{true, false}));
    EXPECT_TRUE(sleeper->notices.empty());
}
