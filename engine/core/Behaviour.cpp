#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
    for (Coroutine::Handle h : m_coroutines) h.destroy();
    m_coroutines.clear();
    World::Get().OnBehaviourRemoved(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    World::Get().SetBehaviourEnabled(*this, enabled);
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && gameObject() && gameObject()->activeInHierarchy() && !gameObject()->isTemplate();
}

std::uint32_t Behaviour::StartCoroutine(Coroutine routine) {
    Coroutine::Handle h = routine.release();
    if (!h) return 0;
    if (!gameObject() || !gameObject()->activeInHierarchy() || gameObject()->isTemplate() || m_destroyed) {
        h.destroy();
        return 0;
    }
    static std::uint32_t nextId = 1;
    auto& p = h.promise();
    p.owner = this;
    p.id = nextId++;
    const std::uint32_t id = p.id;
    ++m_coroutineDepth;
    h.resume();
    --m_coroutineDepth;
    if (h.done()) {
        h.destroy();
        SweepCoroutines();
        return 0;
    }
    m_coroutines.push_back(h);
    World::Get().OnCoroutineStarted(*this);
    SweepCoroutines();
    return id;
}

void Behaviour::StopCoroutine(std::uint32_t id) {
    for (Coroutine::Handle h : m_coroutines) {
        if (h.promise().id == id) h.promise().stopped = true;
    }
    SweepCoroutines();
}

void Behaviour::StopAllCoroutines() {
    for (Coroutine::Handle h : m_coroutines) h.promise().stopped = true;
    SweepCoroutines();
}

std::size_t Behaviour::runningCoroutineCount() const {
    return static_cast<std::size_t>(std::count_if(m_coroutines.begin(), m_coroutines.end(),
                                                  [](Coroutine::Handle h) { return !h.promise().stopped; }));
}

void Behaviour::SweepCoroutines() {
    // A routine that is running right now (it stopped itself or its siblings) must not have
    // its frame freed under it; the sweep after it yields will do.
    if (m_coroutineDepth > 0) return;
    std::erase_if(m_coroutines, [](Coroutine::Handle h) {
        if (!h.promise().stopped) return false;
        h.destroy();
        return true;
    });
}

std::uint32_t Behaviour::Invoke(std::function<void()> fn, float delay) {
    return World::Get().AddInvoke(*this, std::move(fn), delay, 0.0f);
}

std::uint32_t Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float repeatRate) {
    return World::Get().AddInvoke(*this, std::move(fn), delay, repeatRate);
}

void Behaviour::CancelInvoke(std::uint32_t id) {
    // Zero is what the overload below passes to cancel everything, so it is dropped here.
    if (id != 0) World::Get().CancelInvoke(*this, id);
}

void Behaviour::CancelInvoke() {
    World::Get().CancelInvoke(*this, 0);
}

bool Behaviour::IsInvoking() const {
    return World::Get().HasInvoke(*this);
}

}  // namespace engine
