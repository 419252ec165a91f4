#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/TemplateData.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Owns the log that the behaviours write to through plain pointers. TearDown empties the world
// while the log still exists, so nothing in the world outlives it.
class PhysicsTest : public ::testing::Test {
  protected:
    Log log;
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Static and blind to the log: a test that calls it between cases has to clear the log itself
    // if it uses it. Resetting the settings drops changes such as an ignored layer pair or a
    // raised ground.
    static void Clear() {
        World::Get().Reset();
        Physics::ResetSettings();
    }
    // Each step is 0.02 s, so Steps(10) covers 0.2 s. This calls the physics step directly;
    // FixedUpdate is tested through World::Tick further down.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Physics::Simulate(0.02f);
    }
};

// Writes "<tag> enter|stay|exit <other object>" for each contact callback.
class Contacts : public Behaviour {
  public:
    Contacts(Log* log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
    void OnTriggerEnter(Collider& o) override { note("enter", o); }
    void OnTriggerStay(Collider& o) override { note("stay", o); }
    void OnTriggerExit(Collider& o) override { note("exit", o); }
    std::function<void(Collider&)> onEnter;

  private:
    void note(const char* what, Collider& o) {
        m_log->push_back(m_tag + " " + what + " " + o.gameObject()->name());
        if (onEnter && std::string(what) == "enter") onEnter(o);
    }
    Log* m_log;
    std::string m_tag;
};

// A solid box on a kinematic body, which stays where a test puts it. The sizes are full lengths,
// so the car reaches 0.6 ahead of its centre along z.
GameObject* kinematicCar(Vector3 at) {
    auto* car = GameObject::Create("car");
    car->transform()->SetPosition(at);
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    car->AddComponent<BoxCollider>()->SetSize({0.6f, 0.5f, 1.2f});
    return car;
}

// A trigger without a body. With a radius of 0.3 it meets a car on the same z line while their
// centres are less than 0.6 + 0.3 = 0.9 apart.
GameObject* coin(const char* name, Vector3 at) {
    auto* c = GameObject::Create(name);
    c->transform()->SetPosition(at);
    auto* s = c->AddComponent<SphereCollider>();
    s->SetRadius(0.3f);
    s->SetIsTrigger(true);
    return c;
}

}  // namespace

TEST_F(PhysicsTest, TriggerEnterThenStayThenNothingAfterSeparation) {
    auto* car = kinematicCar({0, 0, 0});
    auto* c = coin("coin", {0, 0, 2});
    car->AddComponent<Contacts>(&log, "car");
    c->AddComponent<Contacts>(&log, "coin");
    c->AddComponent<Contacts>(&log, "disabled")->SetEnabled(false);  // hears nothing

    Steps(1);
    EXPECT_TRUE(log.empty());
    // The distances to the coin at z = 2 are 0.8, 0.4, 0, 0.4, 2 and 3. Against a reach of 0.9
    // that is one enter, three stays, one exit and then a silent step.
    for (float z : {1.2f, 1.6f, 2.0f, 2.4f, 4.0f, 5.0f}) {
        car->transform()->SetPosition({0, 0, z});
        Steps(1);
    }
    EXPECT_EQ(log, (Log{"car enter coin", "coin enter car",  //
                        "car stay coin", "coin stay car",    //
                        "car stay coin", "coin stay car",    //
                        "car stay coin", "coin stay car",    //
                        "car exit coin", "coin exit car"}));
}

// Classes that fill in one trigger hook each, one through a class in between: each hears
// just its own, in component order.
TEST_F(PhysicsTest, EachBehaviourHearsTheTriggerHooksItsClassFillsIn) {
    struct EntersOnly : Behaviour {
        explicit EntersOnly(Log* log) : log(log) {}
        void OnTriggerEnter(Collider& o) override { log->push_back("enter " + o.gameObject()->name()); }
        Log* log;
    };
    struct EntersAndLeaves : EntersOnly {
        using EntersOnly::EntersOnly;
        void OnTriggerExit(Collider& o) override { log->push_back("exit " + o.gameObject()->name()); }
    };
    struct StaysOnly : Behaviour {
        explicit StaysOnly(Log* log) : log(log) {}
        void OnTriggerStay(Collider& o) override { log->push_back("stay " + o.gameObject()->name()); }
        Log* log;
    };
    auto* car = kinematicCar({0, 0, 0});
    car->AddComponent<StaysOnly>(&log);
    car->AddComponent<EntersAndLeaves>(&log);
    coin("coin", {0, 0, 2});
    for (float z : {2.0f, 2.2f, 5.0f}) {
        car->transform()->SetPosition({0, 0, z});
        Steps(1);
    }
    EXPECT_EQ(log, (Log{"enter coin", "stay coin", "exit coin"}));
}

TEST_F(PhysicsTest, BodyCollectsItsChildrensContactsButNotItsOwn) {
    // The car's body carries a solid box and, on a child, a wide trigger zone.
    auto* car = kinematicCar({0, 0, 0});
    auto* zone = GameObject::Create("zone", car->transform());
    auto* box = zone->AddComponent<BoxCollider>();
    // The zone covers x from -1.5 to 1.5 and z from 0 to 6. The enemy at x = 1.2 starts at x =
    // 0.7, inside the zone but well clear of the car's own box, which ends at x = 0.3.
    box->SetSize({3, 1, 6});
    box->SetCenter({0, 0, 3});
    box->SetIsTrigger(true);
    car->AddComponent<Contacts>(&log, "car");
    zone->AddComponent<Contacts>(&log, "zone");
    // A solid without a body. The pair is still allowed because the zone is a trigger and counts
    // as part of the car's body.
    auto* enemy = GameObject::Create("enemy");
    enemy->transform()->SetPosition({1.2f, 0, 5});
    enemy->AddComponent<BoxCollider>();

    Steps(1);
    // Zone and car box are one body: no contact between them. The zone's contact
    // with the static enemy reaches the zone and the body's object.
    EXPECT_EQ(log, (Log{"zone enter enemy", "car enter enemy"}));
}

TEST_F(PhysicsTest, LayersDisabledAndInactiveCollidersStayApart) {
    auto* car = kinematicCar({0, 0, 0});
    car->AddComponent<Contacts>(&log, "car");
    auto* c = coin("coin", {0, 0, 0.3f});
    c->SetLayer(8);
    car->SetLayer(9);

    // The pair is set as (8, 9) and asked for as (9, 8): the order of the two layers makes no
    // difference.
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(2);
    EXPECT_TRUE(log.empty());

    // Passing false lifts the ignore rule, so the silence that follows can only come from the
    // collider or the object being switched off.
    Physics::IgnoreLayerCollision(8, 9, false);
    c->GetComponent<Collider>()->SetEnabled(false);
    Steps(1);
    // The collider comes back on and the object goes off before the next step, so no step sees
    // both switched on.
    c->GetComponent<Collider>()->SetEnabled(true);
    c->SetActive(false);
    Steps(1);
    EXPECT_TRUE(log.empty());

    // Nothing has moved since the start. The enter shows that the pair overlapped all along and
    // was held back by the rules alone.
    c->SetActive(true);
    Steps(1);
    EXPECT_EQ(log, (Log{"car enter coin"}));
}

TEST_F(PhysicsTest, StaticTriggersWithoutBodiesIgnoreEachOther) {
    auto* a = coin("a", {0, 0, 0});
    auto* b = coin("b", {0, 0, 0.1f});
    a->AddComponent<Contacts>(&log, "a");
    b->AddComponent<Contacts>(&log, "b");
    Steps(2);
    EXPECT_TRUE(log.empty());
}

// A coin that is hidden when touched (as pooled pickups are) and one that is
// destroyed are picked once, though the car stays over both.
TEST_F(PhysicsTest, CallbacksMayHideAndDestroyWhatTheyTouch) {
    auto* car = kinematicCar({0, 0, 0});
    auto* hide = coin("hide", {0.1f, 0, 0});
    auto* kill = coin("kill", {-0.1f, 0, 0});
    auto* picker = car->AddComponent<Contacts>(&log, "car");
    // Runs once for each coin, in the middle of contact delivery. The two sparks it creates share
    // one spot, yet neither has a body, so they add no contact of their own.
    picker->onEnter = [&](Collider& o) {
        if (o.gameObject() == hide) hide->SetActive(false);
        // The expected log still has "kill enter car" after this call, so the destroyed object
        // goes on hearing callbacks for the rest of the step.
        if (o.gameObject() == kill) engine::Destroy(kill);
        // Spawning a collider from a callback must not disturb the step.
        coin("spark", {50, 0, 50});
    };
    kill->AddComponent<Contacts>(&log, "kill");
    // The first step brings the enters and the second the exits. The third must add nothing. The
    // car hears both exits, while the destroyed coin does not hear its own.
    Steps(3);
    // Both sides hear the contact the step it is found; the next step ends it.
    EXPECT_EQ(log,
              (Log{"car enter hide", "car enter kill", "kill enter car", "car exit hide", "car exit kill"}));
}

TEST_F(PhysicsTest, BodiesMoveByTheirKind) {
    struct Case {
        const char* what;
        bool kinematic, gravity;
        Vector3 velocity;
        Vector3 wantAfter10Steps;
    };
    // Speed is updated before position. Updating the position first would sum 0 to 9, or 45
    // instead of 55, and give -0.1766, which the tolerance of 1e-3 tells apart. The bodies without
    // gravity simply travel velocity * 0.2 s, and the kinematic one ignores both its velocity and
    // gravity.
    const Case cases[] = {
        // Semi-implicit Euler: y = -g dt^2 (1 + 2 + ... + 10) = -9.81 * 0.0004 * 55.
        {"falls under gravity", false, true, {0, 0, 0}, {0, -0.2158f, 0}},
        {"flies straight without gravity", false, false, {1, 2, 3}, {0.2f, 0.4f, 0.6f}},
        {"thrown up and slowed", false, true, {0, 10, 0}, {0, 2.0f - 0.2158f, 0}},
        {"kinematic keeps still", true, true, {5, 5, 5}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Each case starts in an empty world, so bodies from earlier cases are not simulated along
        // with it.
        Clear();
        auto* go = GameObject::Create("body");
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(c.kinematic);
        rb->SetUseGravity(c.gravity);
        rb->SetVelocity(c.velocity);
        Steps(10);
        const Vector3 p = go->transform()->position();
        EXPECT_NEAR(p.x, c.wantAfter10Steps.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, c.wantAfter10Steps.y, 1e-3f) << c.what;
        EXPECT_NEAR(p.z, c.wantAfter10Steps.z, 1e-3f) << c.what;
    }
}

TEST_F(PhysicsTest, BodiesLeavingFromTheMiddleLeaveTheOthersMoving) {
    std::vector<GameObject*> bodies;
    auto launch = [&] {
        auto* go = GameObject::Create("body");
        go->transform()->SetPosition({static_cast<float>(bodies.size()), 0, 0});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetVelocity({0, 0, 1});
        bodies.push_back(go);
    };
    for (int i = 0; i < 8; ++i) launch();
    Steps(1);
    // A scene clears a few, one is switched off, newcomers arrive, one of them leaves at once,
    // and the switched-off one comes back: all before the next step.
    for (int gone : {1, 3, 4}) World::Get().DestroyImmediate(bodies[gone]);
    bodies[6]->SetActive(false);
    launch();
    launch();
    World::Get().DestroyImmediate(bodies[8]);
    bodies[6]->SetActive(true);
    Steps(1);
    const std::pair<int, float> moved[] = {{0, 0.04f}, {2, 0.04f}, {5, 0.04f},
                                           {6, 0.04f}, {7, 0.04f}, {9, 0.02f}};
    for (const auto& [i, z] : moved)
        EXPECT_NEAR(bodies[static_cast<std::size_t>(i)]->transform()->position().z, z, 1e-5f) << "body " << i;
}

TEST_F(PhysicsTest, MovesAndSpinsTakeEffectInTheStep) {
    auto* go = GameObject::Create("missile");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    // MovePosition and MoveRotation only store a target. The next step applies it, which is why
    // the position is read both before and after.
    rb->MovePosition({1, 2, 3});
    rb->MoveRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(go->transform()->position(), Vector3::zero());  // not before the step
    Steps(1);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
    Steps(1);  // a move is used once
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));

    // Dynamic spin: (-45, 0, 0) is capped at 7 rad/s, i.e. 401 degrees a second.
    auto* thrown = GameObject::Create("monster");
    auto* body = thrown->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetAngularVelocity({-45, 0, 0});
    Steps(5);  // 0.1 s
    // The cap shows in the stored velocity too, not just in the distance turned.
    EXPECT_NEAR(body->angularVelocity().x, -7.0f, 1e-4f);
    // Five steps at 7 rad/s make 0.7 rad, about 40 degrees. The angle has no sign, so the check on
    // the nose is what settles the direction: it should rise to about sin(0.7) = 0.64.
    const float turned = Quaternion::Angle(Quaternion::identity(), thrown->transform()->rotation());
    EXPECT_NEAR(turned, 7.0f * 0.1f * Mathf::Rad2Deg, 0.1f);
    // About -x: the nose (forward) tips up.
    EXPECT_GT((thrown->transform()->rotation() * Vector3::forward()).y, 0.5f);
}

TEST_F(PhysicsTest, ContactsComeAfterFixedUpdateInTheWorldsStep) {
    // Moves its object by 0.5 along z in each fixed step. Had contacts been worked out before
    // FixedUpdate, the first enter would come a step late and the log order would differ.
    struct Mover : Behaviour {
        Log* log;
        explicit Mover(Log* l) : log(l) {}
        void FixedUpdate() override {
            log->push_back("fixed");
            transform()->SetPosition(transform()->position() + Vector3{0, 0, 0.5f});
        }
    };
    auto* car = kinematicCar({0, 0, 0});
    car->AddComponent<Mover>(&log);
    car->AddComponent<Contacts>(&log, "car");
    coin("coin", {0, 0, 1.3f});
    // Only the first four entries are checked. Two fixed steps fill them, with the car 0.8 and
    // then 0.3 from the coin, so any further steps within the six ticks do not matter.
    for (int i = 0; i < 6; ++i) World::Get().Tick();
    // The first step moves the car to 0.5 (touching), in the same step it enters.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "fixed");
    EXPECT_EQ(log[1], "car enter coin");
    EXPECT_EQ(log[2], "fixed");
    EXPECT_EQ(log[3], "car stay coin");
}

TEST_F(PhysicsTest, ClonedCollidersAreIndependent) {
    auto* tmpl = GameObject::CreateTemplate("coin");
    auto* s = tmpl->AddComponent<SphereCollider>();
    s->SetIsTrigger(true);
    s->SetRadius(0.3f);
    auto* car = kinematicCar({0, 0, 0});
    car->AddComponent<Contacts>(&log, "car");
    Steps(1);
    EXPECT_TRUE(log.empty());  // a template never touches anything

    // Clone a lies within reach of the car. Clone b, 9 units away, can only touch it through the
    // larger radius set below.
    auto* a = Instantiate(tmpl, Vector3{0, 0, 0.2f}, Quaternion::identity());
    auto* b = Instantiate(tmpl, Vector3{0, 0, 9}, Quaternion::identity());
    a->SetName("a");
    b->SetName("b");
    // The order of the two calls matters. If the clones shared their data, setting a's radius last
    // would shrink b to 0.3 as well, and "car enter b" would be missing.
    b->GetComponent<SphereCollider>()->SetRadius(20);  // must not widen a's
    a->GetComponent<SphereCollider>()->SetRadius(0.3f);
    Steps(1);
    EXPECT_EQ(log, (Log{"car enter a", "car enter b"}));
    EXPECT_FLOAT_EQ(a->GetComponent<SphereCollider>()->radius(), 0.3f);
}

TEST_F(PhysicsTest, ScaledAndRotatedShapes) {
    auto* go = GameObject::Create("thing");
    // Three different factors, so a mix-up of axes shows. After the 90-degree turn the default box
    // of size 1 measures 4 along x, 3 along y and 2 along z.
    go->transform()->SetLocalScale({2, 3, 4});
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    go->transform()->SetPosition({1, 0, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter({0, 0, 1});  // local forward, which is world +x after the turn
    // The centre offset is scaled before it is turned, which puts the centre at x = 5 and the box
    // from x = 3 to 7.
    const auto b = box->bounds();
    EXPECT_NEAR(b.min.x, 1 + 4 - 2, 1e-4f);  // centre at x = 1 + 1*4, half depth 2 along x
    EXPECT_NEAR(b.max.y, 1.5f, 1e-4f);
    EXPECT_NEAR(b.max.z, 1.0f, 1e-4f);

    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetCenter({0, 0, 0});
    cap->SetRadius(0.5f);  // scaled by max(2, 4) along the cross axes of y
    cap->SetHeight(1.0f);  // 3 units tall, shorter than its 4-unit diameter: a ball
    // Radius 0.5 * 4 = 2 gives a diameter of 4, while the scaled height is only 3. The height
    // never goes below the diameter, so the bounds are 4 tall.
    const auto cb = cap->bounds();
    EXPECT_NEAR(cb.max.y - cb.min.y, 4.0f, 1e-4f);
}

namespace {

// Logs what the controller runs into and destroys anything tagged "Robo" from inside the hit
// callback, so a move has to cope with its obstacle being destroyed while it is still under way.
class Runner : public Behaviour, public ControllerColliderHitHandler {
  public:
    explicit Runner(Log* l) : log(l) {}
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        log->push_back("hit " + hit.gameObject()->name());
        if (hit.gameObject()->CompareTag("Robo")) engine::Destroy(hit.gameObject());
    }
    Log* log;
};

}  // namespace

TEST_F(PhysicsTest, CharacterControllerStandsOnTheGround) {
    auto* go = GameObject::Create("runner");
    go->transform()->SetPosition({0, 1.5f, 0});
    auto* cc = go->AddComponent<CharacterController>();  // 2 tall: its feet are 1 below its centre
    EXPECT_FALSE(cc->isGrounded());

    // Move takes effect at once, without a physics step. Zero flags mean nothing was touched.
    EXPECT_EQ(cc->Move({0, -0.2f, 0}), 0u);  // feet at 0.3: still falling
    EXPECT_FALSE(cc->isGrounded());
    // The mask lets other flags through and asks only about the ground. Unchecked, the centre
    // would drop to 0.3; it stops at 1.0 with the feet at height 0, and the sideways part of the
    // move is kept in full.
    EXPECT_EQ(cc->Move({0, -1.0f, 0.5f}) & CollisionBelow, CollisionBelow);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(go->transform()->position().y, 1.0f, 1e-5f);  // landed, not sunk
    EXPECT_NEAR(go->transform()->position().z, 0.5f, 1e-5f);

    cc->Move({0, 0.3f, 0});  // a jump leaves the ground
    EXPECT_FALSE(cc->isGrounded());
    // From 1.3 this would end at 0.8, with the feet 0.2 under the ground, so the landing is
    // clamped again.
    cc->Move({0, -0.5f, 0});
    EXPECT_TRUE(cc->isGrounded());

    // The feet are now 2 units under the ground. The next downward move lifts the controller on
    // top, to a centre height of 2 + 1 = 3.
    Physics::SetGroundHeight(2.0f);
    cc->Move({0, -0.1f, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(go->transform()->position().y, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, CharacterControllerHitsSolidsAndPassesTriggers) {
    auto* go = GameObject::Create("runner");
    go->transform()->SetPosition({0, 1, 0});
    auto* cc = go->AddComponent<CharacterController>();
    go->AddComponent<Runner>(&log);
    go->AddComponent<Contacts>(&log, "runner");

    auto* robo = GameObject::Create("robo");
    robo->SetTag("Robo");
    robo->transform()->SetPosition({0, 0.5f, 2});
    robo->AddComponent<BoxCollider>();
    auto* item = coin("item", {0, 1, 1});

    // The small downward part keeps the controller pressed to the ground while it moves forward.
    cc->Move({0, -0.1f, 0.8f});  // into the trigger: no hit, not stopped
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(go->transform()->position().z, 0.8f, 1e-5f);
    // Trigger contacts are delivered by the step, not by Move, so the log stays empty until here.
    Steps(1);
    EXPECT_EQ(log, (Log{"runner enter item"}));  // the controller counts as a body
    log.clear();

    const unsigned flags = cc->Move({0, -0.1f, 0.8f});  // the box's near face is at z = 1.5
    // Both flags come from one move: the box blocks the way forward while the ground stops the
    // downward part.
    EXPECT_TRUE(flags & CollisionSides);
    EXPECT_TRUE(flags & CollisionBelow);
    EXPECT_EQ(log, (Log{"hit robo"}));
    EXPECT_NEAR(go->transform()->position().z, 0.8f, 1e-5f);  // held back
    // Destruction is deferred, so the object can still be asked about its state after Move
    // returns.
    EXPECT_TRUE(robo->isPendingDestroy());
    (void)item;
}

TEST_F(PhysicsTest, CollidersAndBodiesReadFromTemplateData) {
    const auto root = std::filesystem::path(TL_BINARY_DIR) / "physics_test_assets";
    std::filesystem::create_directories(root);
    // The stream is a temporary that closes at the end of the statement, so the file is completely
    // written before it is loaded.
    std::ofstream(root / "enemy.json") << R"({"name": "enemy", "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "CapsuleCollider", "isTrigger": true, "radius": 0.25, "height": 1.5, "direction": 2,
         "center": [0, 0.5, 0]}]})";
    std::ofstream(root / "bad.json") << R"({"components": [{"type": "CapsuleCollider", "direction": 5}]})";
    Resources::SetAssetRoot(root);
    RegisterPhysicsComponents();

    const GameObject* tmpl = Resources::LoadTemplate("enemy");
    // Fatal on purpose, since the lines below use the pointer; the same goes for the other asserts
    // on components.
    ASSERT_TRUE(tmpl);
    GameObject* e = Instantiate(tmpl);
    auto* cap = e->GetComponent<CapsuleCollider>();
    ASSERT_TRUE(cap);
    EXPECT_TRUE(cap->isTrigger());
    // The number 2 in the JSON selects the z axis.
    EXPECT_EQ(cap->direction(), CapsuleCollider::Direction::Z);
    EXPECT_FLOAT_EQ(cap->height(), 1.5f);
    EXPECT_EQ(cap->center(), Vector3(0, 0.5f, 0));
    ASSERT_TRUE(e->GetComponent<Rigidbody>());
    EXPECT_TRUE(e->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(e->GetComponent<Rigidbody>()->useGravity());
    // The clone's collider must find the body on the clone, not the one on the template it was
    // copied from.
    EXPECT_EQ(cap->attachedRigidbody(), e->GetComponent<Rigidbody>());

    // The bad file must fail as a whole, and the message must name the field at fault. The capture
    // stays on until GetCapturedStderr ends it.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Resources::LoadTemplate("bad"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("direction"), std::string::npos);
    // The asset root is global and not covered by Clear, so it must not keep pointing at this
    // test's directory.
    Resources::SetAssetRoot({});
}

TEST_F(PhysicsTest, ReparentingChangesWhichBodyAColliderBelongsTo) {
    auto* car = kinematicCar({0, 0, 0});
    auto* zone = coin("zone", {0, 0, 0});
    zone->transform()->SetParent(car->transform());
    zone->AddComponent<Contacts>(&log, "zone");
    Steps(1);
    EXPECT_TRUE(log.empty());  // part of the car's body: never touches the car's box

    // Nothing moved. Leaving the parent alone takes the zone out of the car's body, and the pair
    // becomes a valid contact from the next step on.
    zone->transform()->SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(log, (Log{"zone enter car"}));

    std::vector<Collider*> found;
    Physics::OverlapSphere({0, 0, 0}, 0.1f, found);
    ASSERT_EQ(found.size(), 2u);
    // The same vector is passed again and ends up with one entry, so a query replaces the earlier
    // results instead of adding to them.
    Physics::OverlapSphere({0, 0, 0}, 0.1f, found, /*includeTriggers*/ false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), car);
}

// The step only looks at what is in play, so every way back into play must reach it: a
// collider and a body that sat out several steps (as pooled objects do) meet and move again,
// and a controller's move right after the return already sees the solid, before any step.
TEST_F(PhysicsTest, WhatLeavesPlayComesBackByEveryRoute) {
    // One way out of play and the matching way back. The holder is a spare object that some routes
    // use as a parent.
    struct Route {
        const char* what;
        std::function<void(GameObject& thing, GameObject& holder)> leave, back;
    };
    // Sets or clears the pending-destroy mark on the object and on its components 1 and 2, the
    // body and the collider, each of which carries a mark of its own. The indices depend on the
    // order in which the loop below adds the components.
    auto markTree = [](GameObject& go, bool pending) {
        for (Object* o : {static_cast<Object*>(&go), static_cast<Object*>(go.components()[1].get()),
                          static_cast<Object*>(go.components()[2].get())}) {
            if (pending) {
                MarkPendingDestroy(*o);
            } else {
                ClearPendingDestroy(*o);
            }
        }
    };
    // The second and third routes differ in what changes last. In the second the parent is
    // switched while the object hangs under it; in the third the parent is already off and only
    // the reparenting takes the object out and brings it back.
    const Route routes[] = {
        {"switched off and on", [](GameObject& g, GameObject&) { g.SetActive(false); },
         [](GameObject& g, GameObject&) { g.SetActive(true); }},
        {"its parent switched off and on",
         [](GameObject& g, GameObject& h) {
             g.transform()->SetParent(h.transform());
             h.SetActive(false);
         },
         [](GameObject&, GameObject& h) { h.SetActive(true); }},
        {"moved out from under a switched-off parent",
         [](GameObject& g, GameObject& h) {
             h.SetActive(false);
             g.transform()->SetParent(h.transform());
         },
         [](GameObject& g, GameObject&) { g.transform()->SetParent(nullptr); }},
        {"lent and given back by a pool", [&](GameObject& g, GameObject&) { markTree(g, true); },
         [&](GameObject& g, GameObject&) { markTree(g, false); }},
        {"collider disabled and enabled",
         [](GameObject& g, GameObject&) { g.GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject& g, GameObject&) { g.GetComponent<Collider>()->SetEnabled(true); }},
    };
    for (const Route& r : routes) {
        Clear();
        log.clear();
        auto* runner = GameObject::Create("runner");
        runner->transform()->SetPosition({0, 1, 0});
        auto* cc = runner->AddComponent<CharacterController>();
        runner->AddComponent<Contacts>(&log, "runner");
        auto* holder = GameObject::Create("holder");
        auto* thing = GameObject::Create("thing");
        // The box spans z from 0.1 to 1.1, right in front of the runner, so a small step forward
        // runs into it.
        thing->transform()->SetPosition({0, 1, 0.6f});
        auto* body = thing->AddComponent<Rigidbody>();  // components()[1]
        body->SetUseGravity(false);
        body->SetVelocity({1, 0, 0});
        thing->AddComponent<BoxCollider>();  // components()[2], solid
        // Gives the runner its one expected contact. The box overlaps this zone as well, but
        // neither of them has a Contacts behaviour to log it, and box and runner are both solid,
        // so they form no trigger pair.
        auto* zone = coin("zone", {0, 1, 0});
        (void)zone;

        Steps(1);
        ASSERT_EQ(log, (Log{"runner enter zone"})) << r.what;
        log.clear();
        r.leave(*thing, *holder);
        Steps(3);
        // Read before the return, so the final check covers only the one step after it.
        const float xAway = thing->transform()->position().x;
        r.back(*thing, *holder);
        // Comes before any step on purpose: the returned collider must already block the
        // controller.
        EXPECT_TRUE(cc->Move({0, 0, 0.1f}) & CollisionSides) << r.what;
        Steps(1);
        // Moved only in the steps it was in play: one before leaving (plus one after, when
        // only the collider sat out), one after coming back.
        EXPECT_NEAR(thing->transform()->position().x, xAway + 0.02f, 1e-5f) << r.what;
        // At 1 unit per second a step adds 0.02. An object fully out of play stops at 0.02, while
        // one with only its collider off keeps flying for the three steps and reaches 0.08. The
        // limit of 0.05 lies between the two.
        EXPECT_EQ(xAway > 0.05f, std::string(r.what) == "collider disabled and enabled") << r.what;
    }
}

TEST_F(PhysicsTest, ShapesFollowEveryChangeOfTheirChainOrTheirOwnSize) {
    // The step keeps a collider's shape while nothing it depends on changed: each change
    // here must still reach the contacts.
    auto* car = kinematicCar({0, 0, 0});
    car->AddComponent<Contacts>(&log, "car");
    auto* holder = GameObject::Create("holder");
    auto* arm = GameObject::Create("arm", holder->transform());
    holder->transform()->SetPosition({0, 0, 10});
    auto* c = coin("coin", {0, 0, 10});
    c->transform()->SetParent(arm->transform(), true);
    auto* far = coin("far", {0, 0, -6});
    Steps(2);
    EXPECT_TRUE(log.empty());

    holder->transform()->SetPosition({0, 0, 0.5f});  // the grandparent carries it in
    Steps(1);
    arm->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});  // shrunk clear of the car
    holder->transform()->SetPosition({0, 0, 0.9f});
    Steps(1);
    far->GetComponent<SphereCollider>()->SetRadius(6.0f);  // grows into it, unmoved
    Steps(1);
    far->GetComponent<SphereCollider>()->SetCenter({0, 0, -10});  // and away again
    Steps(1);
    EXPECT_EQ(log, (Log{"car enter coin", "car exit coin", "car enter far", "car exit far"}));
}
