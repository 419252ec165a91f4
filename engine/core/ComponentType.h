#pragma once
// (Included through Component.h.) Type tests on components without dynamic_cast: every
// component remembers its concrete class, and each class learns once, per type asked for,
// whether it is one and where that base sits in it. Asking again is an array read, where a
// dynamic_cast compares type names up the class tree every time (the frame asks thousands
// of times). A given concrete class puts each of its bases at one fixed offset, so what was
// learned on one object holds for every object of that class.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

namespace detail {

// Dense numbers for the types asked for, handed out on first use.
std::uint32_t NextComponentQueryId();

template <class T>
std::uint32_t ComponentQueryId() {
    static const std::uint32_t id = NextComponentQueryId();
    return id;
}

// What one concrete component class is, learned question by question.
class ComponentType {
  public:
    using Probe = void* (*)(Component& c);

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
};

template <class T>
ComponentType& ComponentTypeOf() {
    static ComponentType type;
    return type;
}

}  // namespace detail
}  // namespace engine
