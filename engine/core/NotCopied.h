#pragma once
// A member a copy does not take. Components are cloned with their copy constructors, so a
// component can let the compiler copy every field and wrap only the few that belong to one
// instance (handles to what it created, caches, running state):
//
//     NotCopied<BuffList> m_buffList;   // a clone starts with an empty list
//
// Copy construction gives a value-initialised T; copy assignment leaves the target as it is.
// Moves move, so a container of these still works.
#include <utility>

namespace engine {

template <class T>
class NotCopied {
  public:
    NotCopied() = default;
    NotCopied(const NotCopied&) : m_value() {}
    NotCopied(NotCopied&&) = default;
    NotCopied& operator=(const NotCopied&) { return *this; }
    NotCopied& operator=(NotCopied&&) = default;
    template <class U>
    NotCopied& operator=(U&& v) {
        m_value = std::forward<U>(v);
        return *this;
    }

    T& operator*() { return m_value; }
    const T& operator*() const { return m_value; }
    T* operator->() { return &m_value; }
    const T* operator->() const { return &m_value; }

  private:
    T m_value{};
};

}  // namespace engine
