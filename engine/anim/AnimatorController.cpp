#include "engine/anim/AnimatorController.h"

#include <cmath>

namespace engine {

// A linear search where the first match wins, so with duplicate names only the earlier state can
// be reached by name. Gives -1 when nothing matches.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void AnimatorMachine::SetController(AnimatorControllerPtr controller) {
    m_controller = std::move(controller);
    Reset();
}

void AnimatorMachine::Reset() {
    m_params.clear();
    m_current = -1;
    m_time = 0.0f;
    if (!m_controller) return;
    for (const auto& p : m_controller->parameters) m_params.push_back(p.defaultValue);
    if (m_controller->states.empty()) return;
    const int def = m_controller->defaultState.empty() ? 0 : m_controller->FindState(m_controller->defaultState);
    enter(def < 0 ? 0 : def);
}

void AnimatorMachine::enter(int state) {
    m_current = state;
    m_time = 0.0f;
}

const AnimatorState* AnimatorMachine::currentState() const {
    if (!m_controller || m_current < 0) return nullptr;
    return &m_controller->states[static_cast<size_t>(m_current)];
}

AnimatorStateInfo AnimatorMachine::stateInfo() const {
    const AnimatorState* s = currentState();
    if (!s) return {};
    const float len = s->clip && s->clip->length() > 0.0f ? s->clip->length() : s->length;
    AnimatorStateInfo info;
    info.name = s->name;
    info.length = len;
    info.normalizedTime = len > 0.0f ? m_time / len : 0.0f;
    return info;
}

bool AnimatorMachine::conditionsHold(const AnimatorTransition& t) const {
    if (t.conditions.empty() && !t.exitTime) return false;
    if (t.exitTime && stateInfo().normalizedTime < *t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const int p = m_controller->FindParameter(c.parameter);
        if (p < 0) return false;
        const float v = m_params[static_cast<size_t>(p)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::Trigger:
            case AnimatorCondition::Mode::If:
                ok = v != 0.0f;
                break;
            case AnimatorCondition::Mode::IfNot:
                ok = v == 0.0f;
                break;
            case AnimatorCondition::Mode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool AnimatorMachine::Tick(float dt) {
    const AnimatorState* s = currentState();
    if (!s) return false;
    m_time += dt * s->speed;

    const std::string& from = s->name;
    const AnimatorTransition* fire = nullptr;
    for (const auto& t : m_controller->transitions) {
        if (t.from == from && conditionsHold(t)) {
            fire = &t;
            break;
        }
    }
    if (!fire) {
        for (const auto& t : m_controller->transitions) {
            if (t.from.empty() && t.to != from && conditionsHold(t)) {
                fire = &t;
                break;
            }
        }
    }
    if (!fire) return false;
    const int to = m_controller->FindState(fire->to);
    if (to < 0) return false;
    // Triggers are spent by the transition that used them, and only then.
    for (const auto& c : fire->conditions) {
        if (c.mode != AnimatorCondition::Mode::Trigger) continue;
        const int p = m_controller->FindParameter(c.parameter);
        if (p >= 0) m_params[static_cast<size_t>(p)] = 0.0f;
    }
    enter(to);
    return true;
}

namespace {

// The type must match as well as the name: SetFloat on an Int parameter finds no index and changes
// nothing.
int paramIndex(const AnimatorControllerPtr& c, std::string_view name, AnimatorParamType type) {
    if (!c) return -1;
    const int p = c->FindParameter(name);
    return p >= 0 && c->parameters[static_cast<size_t>(p)].type == type ? p : -1;
}

}  // namespace

void AnimatorMachine::SetTrigger(std::string_view name) {
    if (const int p = paramIndex(m_controller, name, AnimatorParamType::Trigger); p >= 0)
        m_params[static_cast<size_t>(p)] = 1.0f;
}
void AnimatorMachine::ResetTrigger(std::string_view name) {
    if (const int p = paramIndex(m_controller, name, AnimatorParamType::Trigger); p >= 0)
        m_params[static_cast<size_t>(p)] = 0.0f;
}
void AnimatorMachine::SetBool(std::string_view name, bool v) {
    if (const int p = paramIndex(m_controller, name, AnimatorParamType::Bool); p >= 0)
        m_params[static_cast<size_t>(p)] = v ? 1.0f : 0.0f;
}
bool AnimatorMachine::GetBool(std::string_view name) const {
    const int p = paramIndex(m_controller, name, AnimatorParamType::Bool);
    return p >= 0 && m_params[static_cast<size_t>(p)] != 0.0f;
}
void AnimatorMachine::SetFloat(std::string_view name, float v) {
    if (const int p = paramIndex(m_controller, name, AnimatorParamType::Float); p >= 0)
        m_params[static_cast<size_t>(p)] = v;
}
float AnimatorMachine::GetFloat(std::string_view name) const {
    const int p = paramIndex(m_controller, name, AnimatorParamType::Float);
    return p >= 0 ? m_params[static_cast<size_t>(p)] : 0.0f;
}
void AnimatorMachine::SetInteger(std::string_view name, int v) {
    if (const int p = paramIndex(m_controller, name, AnimatorParamType::Int); p >= 0)
        m_params[static_cast<size_t>(p)] = static_cast<float>(v);
}
int AnimatorMachine::GetInteger(std::string_view name) const {
    const int p = paramIndex(m_controller, name, AnimatorParamType::Int);
    return p >= 0 ? static_cast<int>(m_params[static_cast<size_t>(p)]) : 0;
}

bool AnimatorMachine::Play(std::string_view state) {
    if (!m_controller) return false;
    const int s = m_controller->FindState(state);
    if (s < 0) return false;
    enter(s);
    return true;
}

}  // namespace engine
