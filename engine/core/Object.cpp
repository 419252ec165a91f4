#include "engine/core/Object.h"
#include "engine/core/Assert.h"

#include <unordered_map>

#include "engine/core/CloneMap.h"

namespace engine {

namespace detail {

namespace {
std::uint32_t g_freeHead = 0;
std::size_t g_live = 0;

// The clone under way on this thread. Only this file reads or writes it, so every access is
// the plain local one. Reached from other files, GCC 12 at -O2 tests the variable's address
// with flags that the linker's rewrite of the thread-local access no longer sets, and the
// sanitizer then reports a load through a null pointer that is not there.
thread_local CloneMap* tl_activeCloneMap = nullptr;
}  // namespace

CloneScope::CloneScope(CloneMap* map) : previous(tl_activeCloneMap) {
    tl_activeCloneMap = map;
}

CloneScope::~CloneScope() {
    tl_activeCloneMap = previous;
}

std::vector<HandleSlot>& HandleTable::slots() {
    // Slot 0 is the null handle; reserve room so the common case never grows mid-frame.
    static std::vector<HandleSlot> s = [] {
        std::vector<HandleSlot> v;
        v.reserve(4096);
        v.emplace_back();
        return v;
    }();
    g_resolvedSlots = &s;
    return s;
}

std::uint32_t HandleTable::Allocate(Object* obj, std::uint32_t& generationOut) {
    auto& s = slots();
    std::uint32_t index;
    if (g_freeHead != 0) {
        index = g_freeHead;
        g_freeHead = s[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].ptr = obj;
    s[index].nextFree = 0;
    generationOut = s[index].generation;
    ++g_live;
    return index;
}

void HandleTable::Bind(std::uint32_t index, Object* obj) {
    slots()[index].ptr = obj;
}

void HandleTable::Release(std::uint32_t index) {
    if (index == 0) return;
    auto& s = slots();
    HandleSlot& slot = s[index];
    // Say slot 7 at generation 1 is released: it moves to generation 2, so an old handle (7, 1)
    // stops resolving even after a new object takes slot 7.
    slot.ptr = nullptr;
    // Generation 0 is never valid, so a wrapped counter cannot revive a stale handle of gen 0.
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = g_freeHead;
    g_freeHead = index;
    --g_live;
}

std::size_t HandleTable::liveCount() {
    return g_live;
}

void RemapHandle(std::uint32_t& index, std::uint32_t& generation) {
    CloneMap* map = tl_activeCloneMap;
    if (!map || index == 0) return;
    auto it = map->handles.find(index);
    // A stale handle to an earlier occupant of the slot must not be redirected to the clone.
    if (it == map->handles.end() || it->second.sourceGeneration != generation) return;
    index = it->second.index;
    generation = it->second.generation;
}

}  // namespace detail

Object::Object() {
    m_handleIndex = detail::HandleTable::Allocate(this, m_handleGeneration);
}

Object::Object(const Object& other) {
    if (detail::CloneMap* map = detail::tl_activeCloneMap) {
        auto it = map->handles.find(other.m_handleIndex);
        if (it != map->handles.end() && it->second.sourceGeneration == other.m_handleGeneration &&
            !it->second.bound) {
            m_handleIndex = it->second.index;
            m_handleGeneration = it->second.generation;
            it->second.bound = true;
            detail::HandleTable::Bind(m_handleIndex, this);
            return;
        }
    }
    m_handleIndex = detail::HandleTable::Allocate(this, m_handleGeneration);
}

Object::~Object() {
    TL_ASSERT(m_handleIndex == 0 || detail::HandleTable::Resolve(m_handleIndex, m_handleGeneration) == this,
              "an object's handle was released or taken over before the object went");
    detail::HandleTable::Release(m_handleIndex);
}

}  // namespace engine
