#include "CoreFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateData.h"
#include "engine/loop/EngineComponents.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
  public:
    float speed = 10.0f;
    // Counts Awake calls, which tells a dormant template (0) from a live copy (1).
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// Points at another part of its own tree, and keeps a per-copy list.
class Link : public Behaviour {
  public:
    Ref<GameObject> target;
    Ref<Spinner> spinner;
    std::vector<int> hits;
};

// Rows of handles, copied in bulk: as the list grows, and as a clone copies its owner.
class Board : public Behaviour {
  public:
    struct Row {
        Ref<GameObject> root;
        Ref<Transform> place;
        Ref<Spinner> spinner;
    };
    std::vector<Row> rows;
};

// The base fixture is set up first and torn down last, so the world exists for as long as the
// asset root set here is in use.
class ResourcesTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        Resources::SetAssetRoot(TL_TEST_FIXTURES "/core_assets");
        RegisterEngineComponents();  // the fixture templates use the engine's colliders
        // Data files refer to a component by this string, and the callback fills a new Spinner
        // from its JSON. Registration has to come before the first LoadTemplate that uses the
        // name.
        ComponentRegistry::Register<Spinner>(
            "Spinner", [](Spinner& s, const nlohmann::json& j) { json_fields::Read(j, "speed", s.speed); });
    }
    void TearDown() override {
        // The asset root is static and would otherwise carry over into tests that run later in the
        // same process.
        Resources::SetAssetRoot({});
        CoreTest::TearDown();
    }
};

}  // namespace

// Builds a template whose Link refers to its own child, clones it twice, and then edits one clone
// to look for anything still shared.
TEST_F(CoreTest, ClonesAreIndependentAndRefsPointIntoTheClone) {
    GameObject* tmpl = GameObject::CreateTemplate("Car");
    GameObject* wheel = GameObject::Create("Wheel", tmpl->transform());
    wheel->transform()->SetLocalPosition({1, 0, 0});
    auto* spin = wheel->AddComponent<Spinner>();
    spin->speed = 42.0f;
    auto* link = tmpl->AddComponent<Link>();
    link->target = wheel;
    link->spinner = spin;
    Ref<GameObject> outside = GameObject::Create("outside");
    auto* far = GameObject::Create("far")->AddComponent<Link>();
    far->target = outside;
    link->hits = {1, 2};
    EXPECT_EQ(spin->awakes, 0);  // templates never wake

    GameObject* a = Instantiate(tmpl);
    GameObject* b = Instantiate(tmpl);
    auto* la = a->GetComponent<Link>();
    auto* lb = b->GetComponent<Link>();
    ASSERT_TRUE(la && lb);
    // The reference was redirected to the matching object in the clone. A plain member copy would
    // leave both clones pointing at the template's wheel.
    EXPECT_EQ(la->target.get(), a->transform()->Find("Wheel")->gameObject());
    EXPECT_EQ(la->spinner.get(), a->GetComponentInChildren<Spinner>());
    EXPECT_EQ(la->spinner->speed, 42.0f);
    // The template's count of 0 was copied and the clone then woke once; 2 would mean a second
    // Awake.
    EXPECT_EQ(la->spinner->awakes, 1);
    EXPECT_NE(la->target.get(), lb->target.get());

    // Changing one copy leaves the template and the other copy alone.
    la->spinner->speed = 1.0f;
    la->hits.push_back(3);
    a->transform()->Find("Wheel")->SetLocalPosition({5, 0, 0});
    EXPECT_EQ(spin->speed, 42.0f);
    EXPECT_EQ(lb->spinner->speed, 42.0f);
    // The template held {1, 2}, so a size of 3 here would mean that the clones share one list.
    EXPECT_EQ(lb->hits.size(), 2u);
    EXPECT_EQ(b->transform()->Find("Wheel")->localPosition(), (Vector3{1, 0, 0}));

    // A ref to something outside the tree is kept as is.
    GameObject* c = Instantiate(far->gameObject());
    // The object cloned here is live, not a template, and Instantiate takes both.
    EXPECT_EQ(c->GetComponent<Link>()->target.get(), outside.get());

    // Destroying a clone leaves the template usable.
    Destroy(a);
    Frames(1);
    EXPECT_EQ(Instantiate(tmpl)->GetComponentInChildren<Spinner>()->speed, 42.0f);
}

// Copying a handle asks whether a clone is under way; with none, every copy must keep its
// target, and during one, the copies must move into the clone.
TEST_F(CoreTest, HandlesCopiedInBulkKeepTheirTargetsAndFollowAClone) {
    GameObject* tmpl = GameObject::CreateTemplate("Board");
    auto* board = tmpl->AddComponent<Board>();
    std::vector<GameObject*> parts;
    for (int i = 0; i < 9; ++i) {  // the list grows more than once, copying every row it holds
        GameObject* part = GameObject::Create("Row" + std::to_string(i), tmpl->transform());
        parts.push_back(part);
        board->rows.push_back({part, part->transform(), part->AddComponent<Spinner>()});
    }
    const Ref<Behaviour> widened = board->rows[4].spinner;
    EXPECT_EQ(widened.get(), parts[4]->GetComponent<Spinner>());

    GameObject* clone = Instantiate(tmpl);
    const auto& copied = clone->GetComponent<Board>()->rows;
    ASSERT_EQ(copied.size(), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(board->rows[i].root.get(), parts[i]) << i;
        EXPECT_EQ(board->rows[i].place.get(), parts[i]->transform()) << i;
        EXPECT_EQ(board->rows[i].spinner.get(), parts[i]->GetComponent<Spinner>()) << i;
        Transform* twin = clone->transform()->Find(parts[i]->name());
        ASSERT_NE(twin, nullptr) << i;
        EXPECT_EQ(copied[i].root.get(), twin->gameObject()) << i;
        EXPECT_EQ(copied[i].place.get(), twin) << i;
        EXPECT_EQ(copied[i].spinner.get(), twin->gameObject()->GetComponent<Spinner>()) << i;
    }
}

TEST_F(CoreTest, InstantiateUnderParentKeepsLocalPose) {
    GameObject* tmpl = GameObject::CreateTemplate("T");
    tmpl->transform()->SetLocalPosition({0, 1, 0});
    auto* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* c = Instantiate(tmpl, parent->transform());
    EXPECT_EQ(c->transform()->parent(), parent->transform());
    // The template's local (0, 1, 0) is kept and added to the parent at (10, 0, 0). Keeping the
    // world position instead would have left the clone at (0, 1, 0).
    EXPECT_EQ(c->transform()->position(), (Vector3{10, 1, 0}));
    EXPECT_FALSE(c->isTemplate());
}

TEST_F(CoreTest, TemplatesGoWhenDestroyedInAnyOrderAcrossFrames) {
    std::vector<Ref<GameObject>> tmpls;
    for (const char* name : {"t0", "t1", "t2", "t3", "t4", "t5"})
        tmpls.emplace_back(GameObject::CreateTemplate(name));
    GameObject::Create("part", tmpls[2]->transform());
    // A copy made under a template is a template too.
    Ref<GameObject> nested = Instantiate(tmpls[2].get(), tmpls[5]->transform());
    ASSERT_TRUE(nested->isTemplate());
    auto destroy = [&](int i) { World::Get().DestroyImmediate(tmpls[static_cast<std::size_t>(i)].get()); };
    destroy(1);
    destroy(3);
    Frames(1);  // the world closes its gaps between the two rounds
    destroy(4);
    World::Get().DestroyImmediate(nested.get());
    destroy(0);
    const bool alive[] = {false, false, true, false, false, true};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(static_cast<bool>(tmpls[i]), alive[i]) << "template " << i;
    EXPECT_FALSE(nested);
    EXPECT_EQ(tmpls[5]->transform()->childCount(), 0);
    GameObject* copy = Instantiate(tmpls[2].get());
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(copy->transform()->childCount(), 1);
}

// Covers how paths resolve, then counts the calls of a custom loader to show when the cache
// answers in its place.
TEST_F(ResourcesTest, PathsAreCaseSensitiveCachedAndMissingYieldsNothing) {
    EXPECT_EQ(Resources::LoadText("Sound/beep"), "upper");
    EXPECT_EQ(Resources::LoadText("sound/beep"), "lower");
    EXPECT_FALSE(Resources::LoadText("SOUND/beep").has_value());
    EXPECT_FALSE(Resources::LoadText("Sound/nothing").has_value());
    // Paths that climb out of the asset root, or are absolute, yield nothing, even where the file
    // they lead to may exist.
    EXPECT_FALSE(Resources::LoadText("../assets/Sound/beep").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/hostname").has_value());
    EXPECT_EQ(Resources::LoadTemplate("Prefab/Nothing"), nullptr);

    struct Clip {
        std::string text;
    };
    int loads = 0;
    // The loader captures the local counter by reference, so it must not run after this test has
    // returned.
    Resources::RegisterLoader<Clip>([&](const std::string& path) -> std::shared_ptr<Clip> {
        ++loads;
        auto t = Resources::LoadText(path);
        return t ? std::make_shared<Clip>(Clip{*t}) : nullptr;
    });
    auto c1 = Resources::Load<Clip>("Sound/beep");
    auto c2 = Resources::Load<Clip>("Sound/beep");
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1.get(), c2.get());
    EXPECT_EQ(c1->text, "upper");
    EXPECT_EQ(Resources::Load<Clip>("Sound/none"), nullptr);
    EXPECT_EQ(Resources::Load<Clip>("Sound/none"), nullptr);
    // Four loads of two paths ran the loader twice: once for the hit and once for the miss.
    EXPECT_EQ(loads, 2);  // misses are remembered too
}

// Follows data templates from loading to live copies, then through failed loads and a world reset.
TEST_F(ResourcesTest, DataTemplatesBuildNestedCopiesAndFailWhole) {
    const GameObject* coin = Resources::LoadTemplate("Prefab/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->isTemplate());
    EXPECT_EQ(coin->tag(), "Gold");
    EXPECT_EQ(coin->layer(), 8);
    EXPECT_EQ(coin->GetComponent<Spinner>()->speed, 90.0f);
    EXPECT_STREQ(coin->GetComponent<Spinner>()->typeName(), "Spinner");
    EXPECT_EQ(Resources::LoadTemplate("Prefab/Coin"), coin);  // cached

    const GameObject* row = Resources::LoadTemplate("Prefab/Row");
    ASSERT_NE(row, nullptr);
    GameObject* live = Instantiate(row);
    Transform* right = live->transform()->Find("Right");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->localPosition(), (Vector3{2, 0, 0}));
    // LoadTemplate returned a dormant tree; the nested Spinner wakes when Instantiate makes the
    // live copy.
    EXPECT_EQ(right->gameObject()->GetComponent<Spinner>()->awakes, 1);
    // The inactive child is copied inactive and not woken.
    Spinner* glow = right->Find("Glow")->gameObject()->GetComponent<Spinner>();
    EXPECT_FALSE(glow->gameObject()->activeInHierarchy());
    EXPECT_EQ(glow->awakes, 0);
    // The argument true lets the search include inactive objects.
    EXPECT_EQ(live->GetComponentInChildren<Spinner>(true)->speed, 90.0f);

    testing::internal::CaptureStderr();
    // Both failing loads are compared with this count, so a half-built tree left behind by either
    // would show.
    const std::size_t before = World::Get().objectCount();
    EXPECT_EQ(Resources::LoadTemplate("Prefab/Broken"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Prefab/Loop"), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("NoSuchComponent"), std::string::npos);
    EXPECT_EQ(World::Get().objectCount(), before);

    // Engine types are known to data without any code having registered them first.
    const GameObject* pickup = Resources::LoadTemplate("Prefab/Pickup");
    ASSERT_NE(pickup, nullptr);
    EXPECT_STREQ(pickup->components().back()->typeName(), "SphereCollider");

    // After a world reset the cached template is rebuilt, not left dangling.
    World::Get().Reset();
    const GameObject* again = Resources::LoadTemplate("Prefab/Coin");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<Spinner>()->speed, 90.0f);
}
