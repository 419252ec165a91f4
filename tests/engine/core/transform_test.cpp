#include <array>
#include <bit>
#include <cstdint>
#include <functional>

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

namespace {

struct Chain {
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
};

Chain MakeChain(const char* name) {
    Chain c{GameObject::Create(name), nullptr, nullptr};
    c.mid = GameObject::Create("mid", c.root->transform());
    c.leaf = GameObject::Create("leaf", c.mid->transform());
    c.root->transform()->SetLocalPosition({3, 1, -2});
    c.root->transform()->SetLocalEulerAngles({10, 35, 5});
    c.mid->transform()->SetLocalPosition({0.5f, 0, 4});
    c.mid->transform()->SetLocalScale({1.5f, 2, 0.5f});
    c.leaf->transform()->SetLocalPosition({0, 1, 0.25f});
    c.leaf->transform()->SetLocalEulerAngles({0, -20, 0});
    return c;
}

// The same local values on a chain never read before: what the pose must be, to the bit.
void ExpectSamePose(const Transform& seen, const Transform& fresh) {
    EXPECT_EQ(seen.position(), fresh.position());
    EXPECT_EQ(seen.rotation(), fresh.rotation());
    EXPECT_EQ(seen.lossyScale(), fresh.lossyScale());
}

void CopyLocals(const Chain& from, const Chain& to) {
    const GameObject* src[] = {from.root, from.mid, from.leaf};
    GameObject* dst[] = {to.root, to.mid, to.leaf};
    for (int i = 0; i < 3; ++i) {
        dst[i]->transform()->SetLocalPosition(src[i]->transform()->localPosition());
        dst[i]->transform()->SetLocalRotation(src[i]->transform()->localRotation());
        dst[i]->transform()->SetLocalScale(src[i]->transform()->localScale());
    }
}

}  // namespace

TEST_F(CoreTest, AWorldPoseReadBeforeAChangeAnywhereUpItsChainIsNotKept) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
    };
    const Case cases[] = {
        {"root moved", [](Chain& c) { c.root->transform()->SetLocalPosition({-7, 2, 9}); }},
        {"root turned", [](Chain& c) { c.root->transform()->Rotate({0, 15, 0}); }},
        {"middle scaled", [](Chain& c) { c.mid->transform()->SetLocalScale({3, 3, 3}); }},
        {"middle placed in world", [](Chain& c) { c.mid->transform()->SetPosition({1, 1, 1}); }},
        {"middle turned in world", [](Chain& c) { c.mid->transform()->SetRotation(Quaternion::Euler({5, 6, 7})); }},
        {"leaf moved", [](Chain& c) { c.leaf->transform()->Translate({0, 0, 2}); }},
        {"middle detached, world pose kept", [](Chain& c) { c.mid->transform()->SetParent(nullptr, true); }},
        {"middle detached, locals kept", [](Chain& c) { c.mid->transform()->SetParent(nullptr, false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        World::Get().Reset();
        Chain seen = MakeChain("seen");
        (void)seen.leaf->transform()->position();  // derived and kept
        (void)seen.mid->transform()->rotation();
        k.change(seen);
        Chain fresh = MakeChain("fresh");
        if (!seen.mid->transform()->parent()) fresh.mid->transform()->SetParent(nullptr, false);
        CopyLocals(seen, fresh);
        ExpectSamePose(*seen.leaf->transform(), *fresh.leaf->transform());
        ExpectSamePose(*seen.mid->transform(), *fresh.mid->transform());
    }
}

TEST_F(CoreTest, ACopiedTreeStartsFromItsOwnPoseNotTheOriginals) {
    Chain c = MakeChain("original");
    const Vector3 before = c.leaf->transform()->position();
    GameObject* copy = Instantiate(c.root, Vector3{100, 0, 0}, Quaternion{});
    Transform* leaf = copy->transform()->Find("mid/leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_NE(leaf->position(), before);
    EXPECT_EQ(c.leaf->transform()->position(), before);
    auto* under = GameObject::Create("under", leaf);
    EXPECT_EQ(under->transform()->position(), leaf->position());
}

// Euler hands out remembered answers: each must be the one for those very angles, to the
// bit (signed zeros too, which compose to different bits), however the asks interleave.
TEST(Quaternions, EulerAnswersAgainExactlyAsFirstComputed) {
    const std::vector<Vector3> angles = {{0, 0, 0},      {0, -0.0f, 0},   {-0.0f, 0, -0.0f}, {0, 3.0f, 0},
                                         {0, -3.0f, 0},  {0, 3.0000002f, 0}, {10, 35, 5},    {720, -45, 1e-30f},
                                         {90, 180, -90}, {0.5f, 0.25f, 0.125f}};
    auto direct = [](Vector3 d) {
        return Quaternion::AngleAxis(d.y, Vector3::up()) * Quaternion::AngleAxis(d.x, Vector3::right()) *
               Quaternion::AngleAxis(d.z, Vector3::forward());
    };
    auto bits = [](Quaternion q) {
        return std::array<std::uint32_t, 4>{std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
                                            std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    for (int round = 0; round < 3; ++round) {
        for (std::size_t k = 0; k < angles.size(); ++k) {
            const Vector3 d = angles[round == 1 ? angles.size() - 1 - k : k];
            EXPECT_EQ(bits(Quaternion::Euler(d)), bits(direct(d))) << d.x << " " << d.y << " " << d.z;
        }
    }
}
