#pragma once
// Base of everything that lives in the world (objects and their components), and `Ref<T>`,
// the generation-checked handle game code keeps instead of raw pointers. A Ref reads as
// missing (false, get() == nullptr) once its object has been destroyed, so "is my target
// still there" is one cheap check every frame.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {

struct HandleSlot {
    Object* ptr = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

// The table as Resolve reads it: set by the first object made (before it, no handle can
// point anywhere), so resolving is inline, without the guard of a function's static.
inline const std::vector<HandleSlot>* g_resolvedSlots = nullptr;

// Slot 0 is never handed out, so a zero index is the null handle.
struct HandleTable {
    static std::vector<HandleSlot>& slots();
    static std::uint32_t Allocate(Object* obj, std::uint32_t& generationOut);
    static void Bind(std::uint32_t index, Object* obj);
    static void Release(std::uint32_t index);
    static std::size_t liveCount();
    static Object* Resolve(std::uint32_t index, std::uint32_t generation) {
        const std::vector<HandleSlot>* s = g_resolvedSlots;
        if (!s || index == 0 || index >= s->size()) return nullptr;
        const HandleSlot& slot = (*s)[index];
        return slot.generation == generation ? slot.ptr : nullptr;
    }
};

// While an object tree is being cloned, handles that point into the source tree are
// redirected onto the matching clone as they are copied (see Instantiate). Which clone is
// under way is known only inside Object.cpp.
void RemapHandle(std::uint32_t& index, std::uint32_t& generation);

}  // namespace detail

class Object {
  public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    std::uint32_t handleIndex() const { return m_handleIndex; }
    std::uint32_t handleGeneration() const { return m_handleGeneration; }
    // True from Destroy() until the object is actually removed at the end of the frame.
    bool isPendingDestroy() const { return m_pendingDestroy; }

    // Which of the world's two kinds this is, so the world sorts what it is handed (destroy,
    // wake) without a type test.
    enum class Kind : std::uint8_t { Other, GameObject, Component };
    Kind kind() const { return m_kind; }

  protected:
    Object();
    // A copy is a new object with its own handle (in a clone: the handle reserved for it).
    Object(const Object& other);

  private:
    friend class World;
    friend class GameObject;
    friend class Component;
    friend void MarkPendingDestroy(Object& obj);
    friend void ClearPendingDestroy(Object& obj);
    std::uint32_t m_handleIndex = 0;
    std::uint32_t m_handleGeneration = 0;
    bool m_pendingDestroy = false;
    Kind m_kind = Kind::Other;
};

// World's way to flag an object on Destroy; the pool's way to take the flag back.
void MarkPendingDestroy(Object& obj);
void ClearPendingDestroy(Object& obj);

// Told when an object may have come back into play: a live object that became active in
// its hierarchy, or an object whose destroy flag a pool took back. Layers that keep lists
// of what is in play (physics) listen, so no step has to look at every object there is.
using WakeListener = void (*)(Object& obj);
void SetWakeListener(WakeListener listener);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {
        if (obj) {
            const Object* o = obj;
            m_index = o->handleIndex();
            m_generation = o->handleGeneration();
        }
    }
    Ref(const Ref& o) : m_index(o.m_index), m_generation(o.m_generation) {
        detail::RemapHandle(m_index, m_generation);
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
        : m_index(o.handleIndex()), m_generation(o.handleGeneration()) {
        detail::RemapHandle(m_index, m_generation);
    }
    Ref& operator=(const Ref&) = default;

    T* get() const { return static_cast<T*>(detail::HandleTable::Resolve(m_index, m_generation)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Checked downcast: empty when the object is missing or not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void Reset() { m_index = m_generation = 0; }
    std::uint32_t handleIndex() const { return m_index; }
    std::uint32_t handleGeneration() const { return m_generation; }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.m_index == b.m_index && a.m_generation == b.m_generation;
    }
    // A destroyed object compares equal to null, as game code tests it that way.
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

  private:
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

}  // namespace engine
