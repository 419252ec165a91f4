/*
 * Checks how keyframe curves are evaluated, how playing time is wrapped, how clips and controllers
 * are parsed from JSON, and how the state machine moves between states. Most checks are tables of
 * cases whose text is printed on failure. The machine tests share one controller, set inputs first
 * and then call Tick, because triggers and bools act only when a tick looks at the transitions. No
 * world or game object is needed here.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

using namespace engine;

TEST(AnimationCurve, EvaluatesKeysByTable) {
    AnimationClip clip;
    clip.AddCurve(
        "", AnimProperty::LocalPosition,
        // authored out of order on purpose: the clip sorts them
        {Keyframe::Vec(1.0f, {2, 4, 0}), Keyframe::Vec(0.0f, {0, 0, 0}), Keyframe::Vec(2.0f, {2, 4, -6})});
    clip.AddCurve("fx", AnimProperty::Active,
                  {Keyframe::Scalar(0.0f, 1), Keyframe::Scalar(0.5f, 0), Keyframe::Scalar(1.0f, 1)});
    clip.AddCurve("", AnimProperty::LocalEulerAngles,
                  {Keyframe::Vec(0.0f, {0, 0, 0}), Keyframe::Vec(1.0f, {0, 720, 0})});
    // The references are taken after the last AddCurve, since adding another curve could move the
    // stored ones and leave these dangling.
    const AnimationCurve& pos = clip.curves[0];
    const AnimationCurve& active = clip.curves[1];
    const AnimationCurve& spin = clip.curves[2];

    // Scalar curves use only v0, but all three values are compared, so a scalar key must leave the
    // other two at zero.
    struct Case {
        const char* what;
        const AnimationCurve& curve;
        float t;
        float v0, v1, v2;
    };
    // At 1.5 the position is halfway from (2, 4, 0) to (2, 4, -6), hence z = -3. The spin at 0.75
    // is 0.75 * 720 = 540: angles are plain numbers here, and taking the shortest way round would
    // give no turn at all.
    const Case cases[] = {
        {"before the first key holds it", pos, -1.0f, 0, 0, 0},
        {"between keys is linear", pos, 0.25f, 0.5f, 1, 0},
        {"exactly on a middle key", pos, 1.0f, 2, 4, 0},
        {"second segment", pos, 1.5f, 2, 4, -3},
        {"after the last key holds it", pos, 9.0f, 2, 4, -6},
        {"stepped keeps the earlier key", active, 0.49f, 1, 0, 0},
        {"stepped switches on the key", active, 0.5f, 0, 0, 0},
        {"stepped after last", active, 3.0f, 1, 0, 0},
        {"euler interpolates per axis past 360", spin, 0.75f, 0, 540, 0},
    };
    for (const auto& c : cases) {
        const Keyframe k = c.curve.Evaluate(c.t);
        EXPECT_FLOAT_EQ(k.v[0], c.v0) << c.what;
        EXPECT_FLOAT_EQ(k.v[1], c.v1) << c.what;
        EXPECT_FLOAT_EQ(k.v[2], c.v2) << c.what;
    }
    // The length comes from the latest key of any curve, here the position key at 2, not from the
    // curve added last, which ends at 1.
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
}

TEST(AnimationClip, WrapModesMapPlayingTime) {
    AnimationClip clip;
    clip.AddCurve("", AnimProperty::LocalScale, {Keyframe::Vec(0, {1, 1, 1}), Keyframe::Vec(2, {2, 2, 2})});
    struct Case {
        WrapMode mode;
        float time;
        float want;
    };
    // The clip is 2 s long. Loop takes the remainder, so 2.5 gives 0.5 and an exact multiple such
    // as 4.0 gives the start, not the end. PingPong repeats every 4 s: 2.5 is 0.5 past the turn
    // and reads 1.5, while 4.5 is 0.5 into the next forward run. Once clamps at both ends.
    const Case cases[] = {
        {WrapMode::Once, 3.0f, 2.0f},         {WrapMode::Once, -1.0f, 0.0f},
        {WrapMode::Loop, 2.5f, 0.5f},         {WrapMode::Loop, 4.0f, 0.0f},
        {WrapMode::PingPong, 2.5f, 1.5f},     {WrapMode::PingPong, 4.5f, 0.5f},
        {WrapMode::ClampForever, 7.0f, 2.0f},
    };
    for (const auto& c : cases) {
        clip.wrapMode = c.mode;
        EXPECT_FLOAT_EQ(clip.WrapTime(c.time), c.want) << static_cast<int>(c.mode) << " at " << c.time;
    }
    AnimationClip empty;
    empty.wrapMode = WrapMode::Loop;
    EXPECT_EQ(empty.WrapTime(5.0f), 0.0f);  // no division by a zero length
}

TEST(AnimationClipJson, ReadsCurvesAndDefaultsAlpha) {
    std::string err;
    const auto clip = ParseAnimationClip(R"({
        "name": "comet_start", "wrap": "Loop",
        "curves": [
          {"path": "body", "property": "position", "keys": [[0, 0,0,0], [0.5, 0,1,0]]},
          {"property": "color", "keys": [[0, 1,0,0], [1, 0,0,1, 0.5]]},
          {"property": "visible", "keys": [[0, true], [0.25, false]]}
        ]})",
                                         &err);
    ASSERT_TRUE(clip) << err;
    EXPECT_EQ(clip->name, "comet_start");
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    ASSERT_EQ(clip->curves.size(), 3u);
    EXPECT_EQ(clip->curves[0].path, "body");
    EXPECT_FLOAT_EQ(clip->curves[0].Evaluate(0.25f).v[1], 0.5f);
    // The first color key has only three values after its time, so alpha is filled in as 1.
    // Halfway to the second key's 0.5 it is then 0.75.
    EXPECT_FLOAT_EQ(clip->curves[1].keys[0].v[3], 1.0f);
    EXPECT_FLOAT_EQ(clip->curves[1].Evaluate(0.5f).v[3], 0.75f);
    // JSON booleans become 1 and 0, and 0.3 lies after the last key, so the curve holds 0.
    EXPECT_EQ(clip->curves[2].Evaluate(0.3f).v[0], 0.0f);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
}

TEST(AnimationClipJson, RejectsBadDataWithReason) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each entry must fail with a message that mentions the text beside it, so a failure for some
    // other reason does not pass. In the "3 values" case the key [0, 1, 2] is a time followed by
    // only two values.
    const Case cases[] = {
        {"{not json", "JSON"},
        {R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})", "wobble"},
        {R"({"curves": [{"property": "position", "keys": [[0, 1, 2]]}]})", "3 values"},
        {R"({"curves": [{"property": "position", "keys": []}]})", "keys"},
        {R"({"curves": [{"property": "active", "keys": [[0, "yes"]]}]})", "number"},
        {R"({"wrap": "sometimes"})", "sometimes"},
        {R"([1, 2])", "object"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(ParseAnimationClip(c.json, &err)) << c.json;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.json << " -> " << err;
    }
}

namespace {

// A pop-up monster: idles, pops on a trigger, returns by exit time; "run" bool
// toggles a separate pair; "hit" from any state.
AnimatorControllerPtr moleController() {
    // Transitions out of idle are listed with "action" before "run", and Pop has an explicit
    // length because no state here has a clip to take one from.
    std::string err;
    auto c = ParseAnimatorController(R"({
      "default": "Mole_End_Idle",
      "parameters": [{"name": "action", "type": "trigger"}, {"name": "hit", "type": "trigger"},
                     {"name": "run", "type": "bool"}],
      "states": [{"name": "Mole_End_Idle"}, {"name": "Pop", "length": 0.5, "loop": false},
                 {"name": "Run"}, {"name": "Dead"}],
      "transitions": [
        {"from": "Mole_End_Idle", "to": "Pop", "conditions": [{"trigger": "action"}]},
        {"from": "Pop", "to": "Mole_End_Idle", "exitTime": 1.0},
        {"from": "Mole_End_Idle", "to": "Run", "conditions": [{"bool": "run"}]},
        {"from": "Run", "to": "Mole_End_Idle", "conditions": [{"bool": "run", "is": false}]},
        {"from": "*", "to": "Dead", "conditions": [{"trigger": "hit"}]}
      ]})",
                                     &err);
    // This has to be EXPECT, because ASSERT returns without a value and does not compile in a
    // function that returns one. On bad JSON the caller gets a null pointer.
    EXPECT_TRUE(c) << err;
    return c;
}

}  // namespace

TEST(AnimatorMachine, TriggerChangesStateOnceAndIsSpent) {
    AnimatorMachine m;
    m.SetController(moleController());
    EXPECT_TRUE(m.stateInfo().IsName("Mole_End_Idle"));
    EXPECT_FALSE(m.Tick(0.1f));

    // Tick returns true only when that call changed the state, so the return values below show on
    // which tick each transition happened.
    m.SetTrigger("action");
    EXPECT_TRUE(m.Tick(0.02f));
    EXPECT_TRUE(m.stateInfo().IsName("Pop"));
    // Exit time: Pop lasts 0.5 s, so it leaves on the tick that reaches it.
    EXPECT_FALSE(m.Tick(0.4f));
    EXPECT_TRUE(m.Tick(0.1f));
    EXPECT_TRUE(m.stateInfo().IsName("Mole_End_Idle"));
    // The trigger was used by the first transition: idle stays idle.
    EXPECT_FALSE(m.Tick(0.02f));
    EXPECT_TRUE(m.stateInfo().IsName("Mole_End_Idle"));
}

TEST(AnimatorMachine, TriggerWaitsUntilAStateCanUseIt) {
    AnimatorMachine m;
    m.SetController(moleController());
    m.SetBool("run", true);
    m.Tick(0.02f);
    ASSERT_TRUE(m.stateInfo().IsName("Run"));
    m.SetTrigger("action");  // Run has no "action" transition
    m.Tick(0.02f);
    EXPECT_TRUE(m.stateInfo().IsName("Run"));
    m.SetBool("run", false);
    // One tick takes one transition at most: "action" is already waiting, yet the machine stops in
    // idle and goes on to Pop only with the next tick.
    m.Tick(0.02f);
    EXPECT_TRUE(m.stateInfo().IsName("Mole_End_Idle"));
    m.Tick(0.02f);  // the held trigger fires now
    EXPECT_TRUE(m.stateInfo().IsName("Pop"));
}

TEST(AnimatorMachine, AnyStateTransitionAndUnknownNames) {
    AnimatorMachine m;
    m.SetController(moleController());
    m.SetTrigger("nope");       // typos are ignored, not fatal
    m.SetBool("action", true);  // wrong type: ignored too
    EXPECT_FALSE(m.GetBool("nope"));
    EXPECT_FALSE(m.Tick(0.02f));
    m.SetTrigger("hit");
    EXPECT_TRUE(m.Tick(0.02f));
    EXPECT_TRUE(m.stateInfo().IsName("Dead"));
    m.SetTrigger("hit");  // no transition from a state into itself by "any state"
    EXPECT_FALSE(m.Tick(0.02f));
    // Play needs no tick and no transition: a known name switches at once with the state time at
    // zero, even out of Dead, which has no way out of its own. An unknown name returns false.
    EXPECT_FALSE(m.Play("Nowhere"));
    EXPECT_TRUE(m.Play("Run"));
    EXPECT_TRUE(m.stateInfo().IsName("Run"));
    EXPECT_FLOAT_EQ(m.stateTime(), 0.0f);
}

TEST(AnimatorControllerJson, RejectsDanglingNames) {
    struct Case {
        const char* json;
        // Names are matched with their quotes, so that a single letter such as B cannot be found
        // by chance elsewhere in the message.
        const char* mentions;
    };
    // A transition may omit "from", but it needs a condition or an exitTime, and its target must
    // exist. A trigger condition fails in two distinct ways: the parameter is not declared, or it
    // is declared with another type. A clip given as a string is a reference that has to resolve.
    const Case cases[] = {
        {R"({"states": []})", "states"},
        {R"({"default": "B", "states": [{"name": "A"}]})", "\"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "Z", "exitTime": 1}]})", "\"Z\""},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
         "exitTime"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"trigger": "go"}]}]})",
         "\"go\""},
        {R"({"parameters": [{"name": "go", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"trigger": "go"}]}]})",
         "not a trigger"},
        {R"({"states": [{"name": "A", "clip": "missing"}]})", "missing"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "twice"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(ParseAnimatorController(c.json, &err)) << c.json;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.json << " -> " << err;
    }
}
