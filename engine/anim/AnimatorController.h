#pragma once
// The authored side of an animator: named states, parameters (triggers,
// bools, floats, ints) and transitions between states, plus the small state
// machine that runs them. The `Animator` component owns one machine and
// samples the current state's clip onto its object.
//
// Each tick: the state's time advances, then the first transition whose
// conditions hold fires (transitions out of the current state in authored
// order, then those from any state). A trigger stays set until a transition
// uses it or it is reset. One transition per tick, no blending.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParamType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParamType type = AnimatorParamType::Trigger;
    float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

struct AnimatorCondition {
    enum class Mode { Trigger, If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::Trigger;
    std::string parameter;
    float threshold = 0.0f;

    static AnimatorCondition Trig(std::string p) { return {Mode::Trigger, std::move(p), 0}; }
    static AnimatorCondition BoolIs(std::string p, bool v) {
        return {v ? Mode::If : Mode::IfNot, std::move(p), 0};
    }
};

struct AnimatorTransition {
    // Source state; empty means "from any state" (not into itself).
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Normalised time of the source state (1 = one length) from which the
    // transition may fire. Without conditions a transition needs one.
    std::optional<float> exitTime;
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // optional: sampled onto the object while in the state
    float length = 1.0f;    // seconds for normalised time; the clip's length when it has one
    float speed = 1.0f;
    bool loop = true;  // a non-looping state holds its last pose past the end
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    // Resources::Load<AnimatorController>(path): JSON as below; a state's clip given by
    // name is the clip resource of that path. Bad data: stderr, nothing loaded.
    static std::shared_ptr<AnimatorController> LoadResource(const std::string& path);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// A controller from JSON:
//   {"default": "Idle",
//    "parameters": [{"name": "action", "type": "trigger"}, {"name": "run", "type": "bool", "default":
//    false}], "states": [{"name": "Idle", "clip": {...clip...} | "clipName", "length": 1, "speed": 1, "loop":
//    true}], "transitions": [{"from": "Idle", "to": "Pop", "conditions": [{"trigger": "action"}, {"bool":
//    "run", "is": true},
//                     {"float": "speed", "greater": 0.5}], "exitTime": 1.0}]}
// "from" omitted or "*" is from any state. A state's clip given by name is looked up
// through `clipByName` (a missing one is an error). Bad data gives nullptr and the reason.
using ClipResolver = std::function<AnimationClipPtr(std::string_view name)>;
std::shared_ptr<AnimatorController> ParseAnimatorController(std::string_view json,
                                                            std::string* error = nullptr,
                                                            const ClipResolver& clipByName = {});

// What the game asks about the current state.
struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0.0f;  // grows past 1 for looping states
    float length = 0.0f;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class AnimatorMachine {
  public:
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return m_controller; }

    // Back to the default state with every parameter at its default.
    void Reset();
    // Advances time and fires at most one transition; returns true if the state changed.
    bool Tick(float dt);

    // Unknown names are ignored (getters give false/0), as a typo must not crash a scene.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int v);
    int GetInteger(std::string_view name) const;

    // Jumps straight to a state (normalisedTime 0); false for an unknown name.
    bool Play(std::string_view state);

    int currentStateIndex() const { return m_current; }
    const AnimatorState* currentState() const;
    AnimatorStateInfo stateInfo() const;
    // Seconds spent in the current state, scaled by its speed.
    float stateTime() const { return m_time; }

  private:
    bool conditionsHold(const AnimatorTransition& t) const;
    void enter(int state);

    AnimatorControllerPtr m_controller;
    std::vector<float> m_params;
    int m_current = -1;
    float m_time = 0.0f;
};

}  // namespace engine
