/*
 * Exercises ResUtil's loaders, its parenting helpers and its walks over child transforms against
 * the live engine World, then a path helper that needs no World. Tests that need an object to load
 * first register a factory with engine::Resources under a Test/ path, then ask ResUtil for that
 * path. The World is shared by the whole process, so the fixture empties it around each of its
 * tests.
 */
#include "framework/ResUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ResUtilTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Get().Reset(); }
    void TearDown() override { engine::World::Get().Reset(); }
};

TEST_F(ResUtilTest, LoadersGiveNothingForEmptyPathsAndWrongKinds) {
    EXPECT_EQ(ResUtil::LoadSceneObject(""), nullptr);
    EXPECT_EQ(ResUtil::CreateSceneObject(""), nullptr);
    EXPECT_EQ(ResUtil::Loadtexture(""), nullptr);
    EXPECT_EQ(ResUtil::LoadMaterial(""), nullptr);
    EXPECT_EQ(ResUtil::LoadAudioClip(""), nullptr);
    EXPECT_FALSE(ResUtil::LoadTextAsset(""));
    EXPECT_EQ(ResUtil::LoadSprite(""), nullptr);
    EXPECT_EQ(ResUtil::LoadSprite("", 0), nullptr);

    engine::Resources::RegisterTemplate("Test/res_util_box", [] { return GameObject::CreateTemplate("box"); });
    EXPECT_NE(ResUtil::LoadSceneObject("Test/res_util_box"), nullptr);
    EXPECT_EQ(ResUtil::LoadAudioClip("Test/res_util_box"), nullptr);  // a template is not a clip
    // With an index given, a missing sheet throws, while the empty path above returned null.
    EXPECT_THROW(ResUtil::LoadSprite("Test/no_such_sheet", 0), std::out_of_range);

    const auto table = ResUtil::LoadTextAsset("Table/StringTable");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->text.size(), table->bytes.size());
}

TEST_F(ResUtilTest, CreateUnderParentSitsAtItsOriginAndNeedsTheParent) {
    engine::Resources::RegisterTemplate("Test/res_util_posed", [] {
        GameObject* t = GameObject::CreateTemplate("posed");
        t->transform()->SetLocalPosition({5, 6, 7});
        t->transform()->SetLocalScale({3, 3, 3});
        return t;
    });
    // Counted after registration and before the call, so an equal count afterwards shows the
    // refused call left no stray object in the World.
    const std::size_t before = engine::World::Get().objectCount();
    EXPECT_EQ(ResUtil::CreateSceneObject("Test/res_util_posed", nullptr), nullptr);
    EXPECT_EQ(engine::World::Get().objectCount(), before);

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({1, 2, 3});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* free = ResUtil::CreateSceneObject("Test/res_util_posed");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->transform()->localPosition(), (Vector3{5, 6, 7}));
    GameObject* child = ResUtil::CreateSceneObject("Test/res_util_posed", parent->transform());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    // A parent replaces the template's local pose: (5, 6, 7) becomes zero and scale 3 becomes one.
    // The world position is then the parent's (1, 2, 3), as a zero offset stays zero under the
    // parent's scale of 2.
    EXPECT_EQ(child->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(child->transform()->localScale(), Vector3::one());
    EXPECT_TRUE(child->transform()->localRotation() == engine::Quaternion::identity());
    EXPECT_EQ(child->transform()->position(), (Vector3{1, 2, 3}));

    ResUtil::SetAttach(free->transform(), parent->transform(), {0, 1, 0}, {4, 4, 4});
    EXPECT_EQ(parent->transform()->GetChild(1), free->transform());
    EXPECT_EQ(free->transform()->localScale(), (Vector3{4, 4, 4}));
    ResUtil::SetAttach(nullptr, parent->transform());  // nothing happens
}

TEST_F(ResUtilTest, WalksOverChildren) {
    // Tree: a holds b and a second x; b holds the first x (deep) and another a. The repeated names
    // tell depth-first order from level order, which would find the x directly under the root.
    GameObject* root = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* deep = GameObject::Create("x", b->transform());
    GameObject::Create("x", root->transform());
    GameObject::Create("a", b->transform());
    EXPECT_EQ(ResUtil::FindName(root->transform(), "a"), root->transform());
    EXPECT_EQ(ResUtil::FindName(root->transform(), "x"), deep->transform());  // first child's subtree first
    EXPECT_EQ(ResUtil::FindName(root->transform(), "X"), nullptr);

    root->SetLayer(0);
    ResUtil::SetChildLayer(root->transform(), "Ignore Raycast");
    // The starting object keeps its layer; deep, two levels down, is changed, so the walk covers
    // more than direct children.
    EXPECT_EQ(root->layer(), 0);
    EXPECT_EQ(deep->layer(), engine::LayerMask::NameToLayer("Ignore Raycast"));
    ResUtil::SetChildLayer(root->transform(), "no such layer");
    EXPECT_EQ(deep->layer(), engine::LayerMask::NameToLayer("Ignore Raycast"));

    ResUtil::DestoryChild(root->transform());
    // A Tick comes before the count, so the children need not be gone by the time DestoryChild
    // returns.
    engine::World::Get().Tick();
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_EQ(root->name(), "a");
    ResUtil::DestoryChild(nullptr);
}

TEST(ResUtilPath, PartAfterTheFirstResourcesFolder) {
    EXPECT_EQ(ResUtil::GetEditSelectResPath("Assets/Resources/Sound", "bgm"), "sound/bgm");
    EXPECT_EQ(ResUtil::GetEditSelectResPath("Assets/Art", "x"), "x");
    // Cut after the first Resources folder, the rest, lowercased, is b/resources/c, and the name
    // follows it.
    EXPECT_EQ(ResUtil::GetEditSelectResPath("a/Resources/b/Resources/c", "n"), "b/resources/c/n");
}

}  // namespace
