#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>

#include "engine/physics/ContactScene.h"

using namespace engine;
using namespace engine::physics;
using Phase = ContactScene::Phase;

namespace {

// Two balls of the default radius meet while their centres are less than 1.0 apart; the distances
// in the tests below build on that.
WorldShape ball(Vector3 c, float r = 0.5f) {
    return WorldShape::MakeSphere({c, r});
}

// One contact scene with its own layer matrix, so no pair or ignore setting leaks between tests. A
// negative body id, written as -1 here, means the proxy belongs to no body.
struct Scene {
    ContactScene cs;
    LayerMatrix layers;
    ContactScene::ProxyId add(WorldShape s, std::int64_t body, bool trigger, int layer = 0) {
        const auto id = cs.Add(nullptr);
        // The state is filled in before the proxy is activated, so it enters play with its shape,
        // body and layer already set.
        auto& st = cs.state(id);
        st.shape = s;
        st.body = body;
        st.trigger = trigger;
        st.layer = layer;
        cs.SetActive(id, true);
        return id;
    }
    std::vector<ContactScene::Event> step() { return cs.Step(layers); }
};

}  // namespace

TEST(ContactScene, EnterThenStayThenNothingAfterSeparation) {
    Scene s;
    const auto car = s.add(ball({0, 0, 0}), /*body*/ 1, /*trigger*/ false);
    const auto coin = s.add(ball({0, 0, 3}), -1, true);
    EXPECT_TRUE(s.step().empty());

    // Centres are now 0.5 apart, under the 1.0 the two radii add up to, so this step finds the
    // pair for the first time.
    s.cs.state(car).shape = ball({0, 0, 2.5f});
    auto ev = s.step();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].phase, Phase::Enter);
    EXPECT_EQ(ev[0].a, car);  // older proxy first
    EXPECT_EQ(ev[0].b, coin);

    // The car goes to z = 2.6, 2.7 and 2.8. It moves on each step but never leaves the coin, so
    // each step gives one Stay and no second Enter.
    for (int i = 0; i < 3; ++i) {
        s.cs.state(car).shape = ball({0, 0, 2.6f + 0.1f * i});
        ev = s.step();
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].phase, Phase::Stay);
    }
    // Distance 2 ends the contact. The Exit comes once; the step after it is silent.
    s.cs.state(car).shape = ball({0, 0, 5});
    ev = s.step();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].phase, Phase::Exit);
    EXPECT_TRUE(s.step().empty());

    // Coming back is a new contact.
    s.cs.state(car).shape = ball({0, 0, 3});
    ev = s.step();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].phase, Phase::Enter);
}

TEST(ContactScene, PairRulesAndLayerMatrix) {
    struct Case {
        const char* what;
        std::int64_t bodyA, bodyB;
        bool trigA, trigB;
        int layerA, layerB;
        bool ignore37;
        bool meets;
    };
    // The balls in each case sit 0.5 apart and overlap, so only the body, trigger and layer rules
    // can keep a pair from meeting.
    const Case cases[] = {
        {"body against static trigger", 1, -1, false, true, 0, 0, false, true},
        {"trigger body against static solid", 1, -1, true, false, 0, 0, false, true},
        {"two kinematic trigger bodies", 1, 2, true, true, 0, 0, false, true},
        {"no body on either side", -1, -1, true, true, 0, 0, false, false},
        {"neither is a trigger", 1, 2, false, false, 0, 0, false, false},
        {"two colliders of one body", 4, 4, true, false, 0, 0, false, false},
        {"layers told to ignore each other", 1, -1, false, true, 3, 7, true, false},
        {"ignoring 3-7 leaves 3-3", 1, -1, false, true, 3, 3, true, true},
        {"layer out of range never meets", 1, -1, false, true, 40, 0, false, false},
    };
    // A fresh scene per case means a pair that meets shows up as exactly one Enter event.
    for (const auto& c : cases) {
        Scene s;
        s.layers.SetIgnore(3, 7, c.ignore37);
        s.add(ball({0, 0, 0}), c.bodyA, c.trigA, c.layerA);
        s.add(ball({0, 0, 0.5f}), c.bodyB, c.trigB, c.layerB);
        EXPECT_EQ(s.step().size(), c.meets ? 1u : 0u) << c.what;
    }
}

TEST(ContactScene, InactiveAndRemovedProxiesLoseTheirPairs) {
    Scene s;
    const auto car = s.add(ball({0, 0, 0}), 1, false);
    const auto zone = s.add(ball({0, 0, 0.2f}), -1, true);
    ASSERT_EQ(s.step().size(), 1u);

    // The shapes still overlap here. Going inactive is enough to end the pair, and coming back
    // starts it over with an Enter.
    s.cs.SetActive(zone, false);
    auto ev = s.step();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].phase, Phase::Exit);
    s.cs.SetActive(zone, true);
    ev = s.step();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].phase, Phase::Enter);

    // A new proxy that reuses the removed one's slot starts with an enter, not a stay.
    s.cs.Remove(zone);
    const auto again = s.add(ball({0, 0, 0.2f}), -1, true);
    // The id is the same as before, so a pair left over from the removed proxy would look like
    // this one and turn the expected Enter into a Stay.
    EXPECT_EQ(again, zone);
    ev = s.step();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].phase, Phase::Enter);
    EXPECT_EQ(ev[0].a, car);
    EXPECT_EQ(s.cs.size(), 2u);
}

// The sweep must find exactly the pairs a brute-force test finds, while bodies
// move, overtake each other along z and new proxies arrive out of order.
TEST(ContactScene, SweepAgreesWithBruteForce) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> lane(-2, 2), road(0, 200), step(-1.5f, 1.5f);
    Scene s;
    std::vector<ContactScene::ProxyId> ids;
    for (int i = 0; i < 150; ++i) {
        const bool box = i % 3 == 0;
        const Vector3 c{lane(rng), 0, road(rng)};
        Obb b;
        b.center = c;
        b.half = {0.4f, 0.4f, 1.2f};
        ids.push_back(
            s.add(box ? WorldShape::MakeBox(b) : ball(c, 0.6f), i % 4 == 0 ? i : -1, i % 2 == 0, i % 5));
    }
    s.layers.SetIgnore(1, 2, true);
    size_t seen = 0;
    for (int round = 0; round < 40; ++round) {
        for (size_t k = 0; k < ids.size(); k += 2) {
            auto& st = s.cs.state(ids[k]);
            const Vector3 d{step(rng) * 0.1f, 0, step(rng) * 4.0f};
            if (st.shape.kind == WorldShape::Kind::Box)
                st.shape.box.center += d;
            else
                st.shape.sphere.center += d;
        }
        if (round == 30) {
            // Pooled tiles jump far ahead at once: more disorder than the insertion sort takes.
            for (size_t k = 1; k < ids.size(); k += 3) {
                auto& st = s.cs.state(ids[k]);
                const float z = road(rng) + 200.0f;
                if (st.shape.kind == WorldShape::Kind::Box) st.shape.box.center.z = z;
                else st.shape.sphere.center.z = z;
            }
        }
        if (round == 20) {
            for (int i = 0; i < 20; ++i)
                ids.push_back(s.add(ball({lane(rng), 0, road(rng)}, 0.6f), 1000 + i, true));
        }
        if (round == 10 || round == 25) {
            // A cleared tile's colliders leave from the middle of the sweep; at 25 newcomers take
            // their slots before the sweep is sorted again.
            std::vector<ContactScene::ProxyId> staying;
            for (size_t k = 0; k < ids.size(); ++k) {
                if (k % 7 == 3) s.cs.Remove(ids[k]);
                else staying.push_back(ids[k]);
            }
            ids = staying;
            if (round == 25) {
                for (int i = 0; i < 10; ++i)
                    ids.push_back(s.add(ball({lane(rng), 0, road(rng)}, 0.6f), -1, true));
            }
            std::vector<ContactScene::ProxyId> found;
            s.cs.Query({{-100, -100, -1000}, {100, 100, 1000}}, found);
            EXPECT_EQ(std::set(found.begin(), found.end()), std::set(ids.begin(), ids.end()))
                << "round " << round;
        }
        std::set<std::pair<ContactScene::ProxyId, ContactScene::ProxyId>> brute, swept;
        for (size_t i = 0; i < ids.size(); ++i) {
            for (size_t j = i + 1; j < ids.size(); ++j) {
                const auto& a = s.cs.state(ids[i]);
                const auto& b = s.cs.state(ids[j]);
                const bool meet = (a.trigger || b.trigger) && (a.body >= 0 || b.body >= 0) &&
                                  !(a.body >= 0 && a.body == b.body) && s.layers.Collides(a.layer, b.layer) &&
                                  Overlap(a.shape, b.shape);
                if (meet) brute.insert({std::min(ids[i], ids[j]), std::max(ids[i], ids[j])});
            }
        }
        for (const auto& e : s.step()) {
            if (e.phase != Phase::Exit) swept.insert({std::min(e.a, e.b), std::max(e.a, e.b)});
        }
        ASSERT_EQ(swept, brute) << "round " << round;
        seen += brute.size();
    }
    EXPECT_GT(seen, 100u);  // the scene is dense enough to mean something
}
