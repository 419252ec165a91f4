/*
 * Drives the runner with key presses and ticks, then reads back its lane, speed, lives and
 * position. Most scene tests start from a quiet run and place their own robots, so that a hit
 * happens only where the test wants one. The score and best rules are also called directly with
 * edge values, and the last tests follow the scene change between the run and the title.
 */
#include <cmath>
#include <limits>

#include "LegacyFixture.h"
#include "engine/ui/Text.h"

namespace {

using engine::Key;

float X(const scene::LegacyRunWorld& w) { return w.rovovo->transform()->position().x; }
float Z(const scene::LegacyRunWorld& w) { return w.rovovo->transform()->position().z; }

TEST_F(LegacyTest, LaneKeysStopAtTheOuterLanes) {
    struct Case {
        Key key;
        int presses;
        int lane;
    };
    // Presses past the edge are dropped: four to the left go -1, -2, -2, -2.
    const Case cases[] = {{Key::Left, 1, -1}, {Key::Left, 2, -2}, {Key::Left, 4, -2}, {Key::Right, 4, 2}, {Key::Right, 7, 2}};
    for (const Case& c : cases) {
        // Each case needs a fresh world, as the lane reached by the previous one would carry over.
        Reset();
        scene::LegacyRunWorld w = BuildQuietRun();
        Tick(2);  // on its feet
        for (int i = 0; i < c.presses; ++i) {
            Press(c.key);
            // A third of a second lets the runner finish sliding into the lane before the next
            // press.
            Tick(20);
        }
        EXPECT_EQ(w.rovovo->getTargetLane(), c.lane) << c.presses;
        EXPECT_NEAR(X(w), c.lane * RovovoController::LaneWidth, 0.05f) << c.presses;
    }
}

TEST_F(LegacyTest, RunsUpToTopSpeedAlongItsLane) {
    scene::LegacyRunWorld w = BuildQuietRun();
    Tick(Seconds(0.5f));
    const float early = w.rovovo->getMoveDirection().z;
    // Speed grows linearly from rest, so after half a second it is about half of accelerationZ;
    // the tolerance covers a few ticks either way.
    EXPECT_NEAR(early, w.rovovo->accelerationZ * 0.5f, 0.2f);
    Tick(Seconds(3));
    // Exact equality holds because the speed is clamped at speedZ and doesn't hover around it.
    EXPECT_FLOAT_EQ(w.rovovo->getMoveDirection().z, w.rovovo->speedZ);
    const float z = Z(w);
    // Sixty ticks are one second, so the distance covered equals the speed in units per second.
    Tick(60);
    EXPECT_NEAR(Z(w) - z, w.rovovo->speedZ, 0.05f);
    EXPECT_NEAR(X(w), 0.0f, 1e-4f);
    EXPECT_TRUE(w.rovovo->isGrounded());
}

TEST_F(LegacyTest, InTheAirTheKeysDoNothing) {
    scene::LegacyRunWorld w = BuildQuietRun();
    Tick(2);
    Press(Key::Space);
    EXPECT_FALSE(w.rovovo->isGrounded());
    Tick(5);
    const float y = w.rovovo->transform()->position().y;
    EXPECT_GT(y, 0.3f);
    Press(Key::Left);
    Press(Key::Space);  // no second jump
    EXPECT_EQ(w.rovovo->getTargetLane(), 0);
    // A second jump would have set the upward speed back to speedJump; being well below it shows
    // that gravity has been acting since the first press.
    EXPECT_LT(w.rovovo->getMoveDirection().y, w.rovovo->speedJump - 1.0f);
    Tick(Seconds(1));  // lands
    EXPECT_TRUE(w.rovovo->isGrounded());
    EXPECT_NEAR(w.rovovo->transform()->position().y, 0.0f, 1e-5f);
    Press(Key::Left);
    EXPECT_EQ(w.rovovo->getTargetLane(), -1);
}

TEST_F(LegacyTest, EachRoboHitCostsALifeAndStunsForHalfASecond) {
    scene::LegacyRunWorld w = BuildQuietRun();
    engine::GameObject* first = PlaceRobo(0, 3);
    // The Ref turns empty once the robot is destroyed, whereas the raw pointer would dangle and
    // could not be tested.
    const engine::Ref<engine::GameObject> firstRef(first);

    // The frame limit makes a missed robot fail at the assertion below instead of looping forever.
    int frames = 0;
    while (w.rovovo->Life() == 3 && frames < Seconds(3)) Tick(), ++frames;
    ASSERT_EQ(w.rovovo->Life(), 2);
    EXPECT_TRUE(w.rovovo->IsStan());
    EXPECT_FLOAT_EQ(w.rovovo->getRecoverTime(), RovovoController::StunDuration);
    // The hit only marks the robot for destruction, so one more tick is given for it to disappear.
    Tick();
    EXPECT_FALSE(firstRef) << "the robot it ran into is gone";

    // Stunned: no running, no steering, keys ignored, for 0.5 s.
    const float z = Z(w);
    Press(Key::Right);
    Press(Key::Space);
    EXPECT_EQ(w.rovovo->getTargetLane(), 0);
    EXPECT_EQ(w.rovovo->getMoveDirection().z, 0.0f);
    EXPECT_FLOAT_EQ(Z(w), z);
    // The stun lasts 30 ticks. One tick and two presses of a frame each have passed, so 26 more
    // make 29, still stunned; the next two go past the end.
    Tick(Seconds(0.5f) - 4);
    EXPECT_TRUE(w.rovovo->IsStan());
    Tick(2);
    EXPECT_FALSE(w.rovovo->IsStan());
    Press(Key::Right);
    EXPECT_EQ(w.rovovo->getTargetLane(), 1);
    Press(Key::Left);
    // Brings the runner back to the middle lane, where the next two robots stand.
    Tick(20);

    // Two robots on one spot: the first costs the next life, the other is touched while
    // already stunned and costs none (it waits there for the runner's next try).
    const engine::Ref<engine::GameObject> a(PlaceRobo(0, Z(w) + 2.0f));
    const engine::Ref<engine::GameObject> b(PlaceRobo(0, Z(w) + 2.0f));
    frames = 0;
    while (w.rovovo->Life() == 2 && frames < Seconds(3)) Tick(), ++frames;
    Tick();
    EXPECT_EQ(w.rovovo->Life(), 1);
    // Two unequal bools mean one reference is empty and the other still alive, whichever robot was
    // touched first.
    EXPECT_NE(static_cast<bool>(a), static_cast<bool>(b)) << "exactly one robot destroyed";
}

TEST_F(LegacyTest, OnlyRoboTaggedObstaclesCostALife) {
    scene::LegacyRunWorld w = BuildQuietRun();
    engine::GameObject* wall = PlaceRobo(0, 3);
    // Robots are built with the tag "Robo", so changing it leaves the same solid shape without the
    // cost of a life.
    wall->SetTag("Untagged");
    Tick(Seconds(3));
    EXPECT_EQ(w.rovovo->Life(), 3);
    EXPECT_FALSE(w.rovovo->IsStan());
    EXPECT_LT(Z(w), 3.0f) << "a solid block still stops it";
}

TEST_F(LegacyTest, AJumpClearsARobo) {
    scene::LegacyRunWorld w = BuildQuietRun();
    // The jump's length depends on the forward speed, so the robot is placed only once that speed
    // is steady.
    Tick(Seconds(3));  // top speed
    PlaceRobo(0, Z(w) + 3.0f);
    Press(Key::Space);
    Tick(Seconds(1.5f));
    EXPECT_EQ(w.rovovo->Life(), 3);
    EXPECT_GT(Z(w), 10.0f);
}

TEST_F(LegacyTest, LifePanelShowsOneIconPerLife) {
    scene::LegacyRunWorld w = BuildQuietRun();
    LifePanel& panel = *w.lifePanel;
    ASSERT_EQ(panel.icons.size(), 3u);
    struct Case {
        int life;
        bool shown[3];
    };
    // One panel goes through all the cases in turn, so going from -1 to 5 also proves that hidden
    // icons come back. Counts outside 0 to 3 show none or all of them.
    const Case cases[] = {{3, {true, true, true}}, {2, {true, true, false}}, {0, {false, false, false}},
                          {-1, {false, false, false}}, {5, {true, true, true}}, {1, {true, false, false}}};
    for (const Case& c : cases) {
        panel.UpdateLife(c.life);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(panel.icons[static_cast<std::size_t>(i)]->activeSelf(), c.shown[i]) << c.life << " icon " << i;
    }
    // The run keeps it in step with the lives.
    Tick();
    EXPECT_TRUE(panel.icons[2]->activeSelf());
    // Sets the field directly, without a hit, so only the per-frame update can carry the change to
    // the icons.
    w.rovovo->life = 2;
    Tick();
    EXPECT_FALSE(panel.icons[2]->activeSelf());
    EXPECT_TRUE(panel.icons[1]->activeSelf());
}

TEST_F(LegacyTest, ScoreIsTheDistanceTruncatedAndHeldToInt32) {
    struct Case {
        float z;
        std::int32_t score;
    };
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // Truncation goes toward zero, so -3.5 gives -3 and -0.7 gives 0. Converting a float outside
    // the int32 range is undefined in C++, so 2147483648, one above the maximum, must be clamped
    // before the cast; NaN has no nearest value and gives 0.
    const Case cases[] = {{12.9f, 12},   {0.0f, 0},        {-0.7f, 0},   {-3.5f, -3},
                          {3e9f, kMax},  {2147483648.0f, kMax}, {-3e9f, kMin}, {std::numeric_limits<float>::infinity(), kMax},
                          {std::nanf(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(GameControll::ScoreOf(c.z), c.score) << c.z;

    scene::LegacyRunWorld w = BuildQuietRun();
    Tick();
    // From near rest the runner moves very little in one tick, so the score stays at 12 and
    // doesn't reach 13.
    w.rovovo->transform()->SetPosition({0, 0, 12.9f});
    Tick();
    EXPECT_EQ(w.control->CalcScore(), 12);
    EXPECT_EQ(w.scoreLabel->text(), "Score : 12m");
}

TEST_F(LegacyTest, BestIsReplacedAndWrittenOnlyWhenBeaten) {
    struct Case {
        int stored;
        std::int32_t score;
        bool kept;
    };
    const Case cases[] = {{0, 0, false}, {0, 5, true}, {40, 40, false}, {40, 39, false}, {40, 41, true}};
    for (const Case& c : cases) {
        // Deleting the file and reloading clears the best of the previous case from both disk and
        // memory. A stored value of 0 then stands for a player with no file.
        std::filesystem::remove(prefsFile());
        engine::Preferences::Reload();
        if (c.stored) {
            engine::Preferences::SetInt(GameControll::kHighScoreKey, c.stored);
            ASSERT_TRUE(engine::Preferences::Save());
        }
        const bool hadFile = std::filesystem::exists(prefsFile());
        EXPECT_EQ(GameControll::KeepBest(c.score), c.kept) << c.stored << " vs " << c.score;
        // What a restart would read.
        engine::Preferences::Reload();
        // The reload dropped the values in memory, so a new best shows up here only if KeepBest
        // saved it.
        EXPECT_EQ(engine::Preferences::GetInt(GameControll::kHighScoreKey), c.kept ? c.score : c.stored);
        // An unbeaten score must not create a file: with nothing stored and a score of 0, there is
        // still none afterwards.
        EXPECT_EQ(std::filesystem::exists(prefsFile()), hadFile || c.kept);
    }
}

TEST_F(LegacyTest, LastLifeKeepsTheBestAndReturnsToTitleTwoSecondsLater) {
    // A low best of 3 is stored first, so the run has a real value to beat before it reaches the
    // robot at 8.
    engine::Preferences::SetInt(GameControll::kHighScoreKey, 3);
    engine::Preferences::Save();
    // Loading through the scene manager, not a builder, gives the run an active scene name, which
    // the return to the title is checked against.
    engine::SceneManager::LoadScene(GameControll::kMainScene);
    Tick();  // the load happens at the end of this frame
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "Main");
    auto* rovovo = engine::GameObject::Find("Rovovo")->GetComponent<RovovoController>();
    auto* control = engine::GameObject::Find("Main/Canvas")->GetComponent<GameControll>();
    engine::GameObject::Find("Main/Course")->GetComponent<RunnerCourse>()->makeRobo = nullptr;
    rovovo->life = 1;
    PlaceRobo(0, 8);

    int frames = 0;
    while (rovovo->Life() > 0 && frames < Seconds(5)) Tick(), ++frames;
    ASSERT_EQ(rovovo->Life(), 0);
    Tick();
    EXPECT_FALSE(control->enabled());
    const int best = engine::Preferences::GetInt(GameControll::kHighScoreKey);
    // The runner touches the robot at 8 a little before its centre, so the truncated distance is
    // at least 6.
    EXPECT_GE(best, 6);
    EXPECT_EQ(best, control->CalcScore());
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt(GameControll::kHighScoreKey), best) << "written through to the file";

    // Stunned for good: it neither runs nor answers the keys while it waits.
    Press(Key::Left);
    EXPECT_EQ(rovovo->getTargetLane(), 0);
    EXPECT_TRUE(rovovo->IsStan());

    // Together with the tick and the press above, this takes the wait to just under 120 ticks; the
    // three that follow carry it over two seconds.
    Tick(Seconds(2) - 3);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
    Tick(3);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Title");
    // The title is a new scene, so its label has to be looked up here; the runner and control
    // pointers belong to the scene just left.
    engine::Text* label = engine::GameObject::Find("Title/Canvas/highScoreLabel")->GetComponent<engine::Text>();
    Tick();
    EXPECT_EQ(label->text(), "High Score : " + std::to_string(best) + "m");
}

TEST_F(LegacyTest, TitleShowsTheStoredBestAndStartsARun) {
    struct Case {
        bool stored;
        int best;
        const char* text;
    };
    const Case cases[] = {{false, 0, "High Score : 0m"}, {true, 1234, "High Score : 1234m"}};
    for (const Case& c : cases) {
        Reset();
        // Clears the stored best so that the first case shows the fallback of 0 and not a value
        // left from before.
        engine::Preferences::DeleteAll();
        if (c.stored) engine::Preferences::SetInt(GameControll::kHighScoreKey, c.best);
        scene::LegacyTitleWorld w = scene::BuildLegacyTitleScene();
        Tick();
        EXPECT_EQ(w.highScoreLabel->text(), c.text);
    }
    Press(Key::Enter);  // the start button's key (a pad's Start)
    Tick();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
    EXPECT_TRUE(engine::GameObject::Find("Rovovo"));
}

TEST_F(LegacyTest, AutopilotDodgesByPressingKeys) {
    engine::Autopilot::SetEnabled(true);
    // Uses the full course, robots included, since the bot needs something to dodge. No keys are
    // pressed here: Tick asks the bot for each frame's command.
    scene::LegacyRunWorld w = scene::BuildLegacyMainScene();
    Tick(Seconds(25));
    EXPECT_EQ(w.rovovo->Life(), 3);
    EXPECT_GT(Z(w), 180.0f);
    EXPECT_GT(w.course->robos().size(), 5u);
}

}  // namespace
