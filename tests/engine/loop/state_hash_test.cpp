// The state hash tells two runs apart at the first bit that differs, and names the part.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "CoreFixture.h"
#include "engine/app/RunSummary.h"
#include "engine/core/Random.h"
#include "engine/loop/StateHash.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

struct Scene {
    GameObject* car = nullptr;
    GameObject* wheel = nullptr;
    Rigidbody* body = nullptr;
};

// Two objects, one with a body under a parent: every kind of thing the hash reads.
Scene Build() {
    Scene s;
    s.car = GameObject::Create("car");
    s.car->transform()->SetLocalPosition({0.7f, 0.0f, 12.5f});
    s.body = s.car->AddComponent<Rigidbody>();
    s.body->SetVelocity({0.0f, 0.0f, 18.6f});
    s.wheel = GameObject::Create("wheel", s.car->transform());
    s.wheel->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    return s;
}

class StateHashTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        Random::InitState(5);
        statehash::Recorder::HashEvery(0);
        statehash::Recorder::DumpAt(-1, "");
    }
    void TearDown() override {
        statehash::Recorder::HashEvery(0);
        statehash::Recorder::DumpAt(-1, "");
        statehash::RemoveSource("test");
        RunSummary::Clear();
        Time::SetTimeScale(1.0f);
        CoreTest::TearDown();
    }
};

float NextUp(float v) { return std::nextafter(v, INFINITY); }

}  // namespace

TEST_F(StateHashTest, TheSameWorldHashesAlikeAndAnyBitOfItsStateChangesTheHash) {
    Scene s = Build();
    const std::uint64_t base = statehash::Hash();
    EXPECT_EQ(statehash::Hash(), base) << "hashing reads the state and changes nothing";

    // Built again from a fresh world: the objects are numbered alike, the hash is the same.
    Clear();
    Random::InitState(5);
    s = Build();
    ASSERT_EQ(statehash::Hash(), base);

    const struct {
        const char* what;
        std::function<void(Scene&)> change;
    } cases[] = {
        {"position by one ulp", [](Scene& x) { x.car->transform()->SetLocalPosition({NextUp(0.7f), 0.0f, 12.5f}); }},
        {"zero turns negative", [](Scene& x) { x.wheel->transform()->SetLocalPosition({-0.0f, 0.0f, 0.0f}); }},
        {"rotation", [](Scene& x) { x.car->transform()->SetLocalEulerAngles({0.0f, 1.0f, 0.0f}); }},
        {"scale", [](Scene& x) { x.wheel->transform()->SetLocalScale({1.0f, 1.0f, 2.0f}); }},
        {"velocity", [](Scene& x) { x.body->SetVelocity({0.0f, 0.0f, NextUp(18.6f)}); }},
        {"spin", [](Scene& x) { x.body->SetAngularVelocity({0.0f, 1.0f, 0.0f}); }},
        {"parent", [](Scene& x) { x.wheel->transform()->SetParent(nullptr, false); }},
        {"a new object", [](Scene&) { GameObject::Create("coin"); }},
        {"a random draw", [](Scene&) { Random::value(); }},
        {"the time scale", [](Scene&) { Time::SetTimeScale(0.5f); }},
        {"a game source", [](Scene&) { statehash::SetSource("test", [](Hash64& h) { h.I64(1); }); }},
    };
    for (const auto& c : cases) {
        Clear();
        Random::InitState(5);
        Time::SetTimeScale(1.0f);
        statehash::RemoveSource("test");
        Scene fresh = Build();
        c.change(fresh);
        EXPECT_NE(statehash::Hash(), base) << c.what;
    }
}

TEST_F(StateHashTest, PartsNameEachObjectByCreationNumberAndOnlyTheChangedOneDiffers) {
    Scene s = Build();
    const std::vector<statehash::Part> before = statehash::Parts();
    EXPECT_EQ(statehash::Combine(before), statehash::Hash());

    s.body->SetVelocity({0.0f, 0.0f, 20.0f});
    const std::vector<statehash::Part> after = statehash::Parts();
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].creation, before[i].creation);
        EXPECT_EQ(after[i].name, before[i].name);
        if (after[i].hash != before[i].hash) changed.push_back(std::to_string(after[i].creation) + " " + after[i].name);
    }
    EXPECT_EQ(changed, std::vector<std::string>{"1 car"});
    // The engine's own sources come first, by name.
    EXPECT_EQ(after[0].name, "random");
    EXPECT_EQ(after[0].creation, 0u);
    EXPECT_EQ(after[1].name, "time");
}

TEST_F(StateHashTest, TheRecorderListsEveryNthTickDumpsOneAndPublishesBoth) {
    Build();
    const std::string dump = (std::filesystem::path(TL_BINARY_DIR) / "state_hash_dump.txt").string();
    statehash::Recorder::HashEvery(3);
    statehash::Recorder::DumpAt(6, dump);
    std::vector<std::uint64_t> seen;
    for (int i = 1; i <= 10; ++i) {
        World::Get().Tick();
        if (i % 3 == 0) seen.push_back(statehash::Hash());
        Random::value();  // the state moves on every tick
    }
    const auto& list = statehash::Recorder::list();
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].tick, static_cast<std::int64_t>(3 * (i + 1)));
        EXPECT_EQ(list[i].hash, seen[i]);
    }

    std::ifstream in(dump);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "tick 6");
    std::getline(in, line);
    EXPECT_EQ(line.substr(0, 2), "0 ");
    EXPECT_EQ(line.substr(19), "random");
    std::string last;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(last.substr(0, 2), "2 ");
    EXPECT_EQ(last.substr(19), "wheel");
    std::filesystem::remove(dump);

    statehash::Recorder::Publish();
    const auto& f = RunSummary::fields();
    EXPECT_EQ(f.at("hash_every"), 3);
    ASSERT_EQ(f.at("state_hashes").size(), 3u);
    EXPECT_EQ(f.at("state_hashes")[1], statehash::ToHex(seen[1]));
    EXPECT_EQ(f.at("state_hash"), statehash::ToHex(statehash::Hash()));
}

TEST_F(StateHashTest, HexRoundTripsAndRefusesWhatIsNotSixteenDigits) {
    EXPECT_EQ(statehash::ToHex(0x00ab0000000000cdull), "00ab0000000000cd");
    EXPECT_EQ(statehash::FromHex("00ab0000000000cd"), 0x00ab0000000000cdull);
    for (const char* bad : {"", "abc", "00AB0000000000CD", "00ab0000000000cg", "00ab0000000000cd0"})
        EXPECT_FALSE(statehash::FromHex(bad)) << bad;
}
