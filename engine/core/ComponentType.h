#pragma once
// (Included through Component.h.) Type tests on components without dynamic_cast: every
// component remembers its concrete class, and each class learns once, per type asked for,
// whether it is one and where that base sits in it. Asking again is an array read, where a
// dynamic_cast compares type names up the class tree every time (the frame asks thousands
// of times). A given concrete class puts each of its bases at one fixed offset, so what was
// learned on one object holds for every object of that class.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Behaviour;
class Collider;

namespace detail {

// Dense numbers for the types asked for, handed out on first use.
std::uint32_t NextComponentQueryId();

template <class T>
std::uint32_t ComponentQueryId() {
    static const std::uint32_t id = NextComponentQueryId();
    return id;
}

// The per-frame and contact hooks a behaviour class fills in; the frame's passes and the
// contact callbacks skip the others, so an object that only updates costs nothing in the
// fixed step, the late pass or a trigger's every step.
enum FrameHook : std::uint8_t {
    kHookStart = 1,
    kHookFixedUpdate = 2,
    kHookUpdate = 4,
    kHookLateUpdate = 8,
    kHookTriggerEnter = 16,
    kHookTriggerStay = 32,
    kHookTriggerExit = 64,
    kAllFrameHooks = 127,
};

// A hook counts as filled in unless the class is seen to inherit Behaviour's own empty one:
// a member pointer's class is the class that declared the function last.
template <class T, class Member>
constexpr bool InheritsEmptyHook(Member) {
    return std::is_same_v<Member, void (Behaviour::*)()>;
}

template <class T, class Member>
constexpr bool InheritsEmptyTriggerHook(Member) {
    return std::is_same_v<Member, void (Behaviour::*)(Collider&)>;
}

template <class T>
constexpr std::uint8_t FrameHooksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        std::uint8_t hooks = kAllFrameHooks;
        if constexpr (requires { &T::Start; }) {
            if (InheritsEmptyHook<T>(&T::Start)) hooks &= ~kHookStart;
        }
        if constexpr (requires { &T::FixedUpdate; }) {
            if (InheritsEmptyHook<T>(&T::FixedUpdate)) hooks &= ~kHookFixedUpdate;
        }
        if constexpr (requires { &T::Update; }) {
            if (InheritsEmptyHook<T>(&T::Update)) hooks &= ~kHookUpdate;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if (InheritsEmptyHook<T>(&T::LateUpdate)) hooks &= ~kHookLateUpdate;
        }
        if constexpr (requires { &T::OnTriggerEnter; }) {
            if (InheritsEmptyTriggerHook<T>(&T::OnTriggerEnter)) hooks &= ~kHookTriggerEnter;
        }
        if constexpr (requires { &T::OnTriggerStay; }) {
            if (InheritsEmptyTriggerHook<T>(&T::OnTriggerStay)) hooks &= ~kHookTriggerStay;
        }
        if constexpr (requires { &T::OnTriggerExit; }) {
            if (InheritsEmptyTriggerHook<T>(&T::OnTriggerExit)) hooks &= ~kHookTriggerExit;
        }
        return hooks;
    }
}

// What one concrete component class is, learned question by question.
class ComponentType {
  public:
    using Probe = void* (*)(Component& c);

    explicit ComponentType(std::uint8_t frameHooks = kAllFrameHooks) : m_frameHooks(frameHooks) {}
    std::uint8_t frameHooks() const { return m_frameHooks; }

    // `c` (of this class) seen as the type numbered `query`, or nullptr when it is not one;
    // `probe` answers the first time this class is asked about that type.
    void* Cast(Component& c, std::uint32_t query, Probe probe) {
        if (query < m_offsets.size()) {
            const std::ptrdiff_t offset = m_offsets[query];
            if (offset == kNotOne) return nullptr;
            if (offset != kUnknown) return reinterpret_cast<char*>(&c) + offset;
        }
        return Learn(c, query, probe);
    }

  private:
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN + 1;
    void* Learn(Component& c, std::uint32_t query, Probe probe);

    std::vector<std::ptrdiff_t> m_offsets;
    std::uint8_t m_frameHooks;
};

template <class T>
ComponentType& ComponentTypeOf() {
    static ComponentType type(FrameHooksOf<T>());
    return type;
}

}  // namespace detail
}  // namespace engine
