#pragma once
// Bookkeeping of one Instantiate: for every object and component of the source tree, the
// handle already reserved for its clone. Refs copied while this map is active are redirected.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine::detail {

struct CloneMap {
    struct Entry {
        std::uint32_t sourceGeneration = 0;
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        bool bound = false;
    };
    std::unordered_map<std::uint32_t, Entry> handles;

    // Reserves a handle for the clone of `source` (bound when the clone is constructed).
    void Reserve(const Object& source) {
        Entry e;
        e.sourceGeneration = source.handleGeneration();
        e.index = HandleTable::Allocate(nullptr, e.generation);
        handles[source.handleIndex()] = e;
    }
    // Objects built fresh for the clone (game objects, transforms) are mapped directly.
    void Map(const Object& source, const Object& clone) {
        handles[source.handleIndex()] =
            Entry{source.handleGeneration(), clone.handleIndex(), clone.handleGeneration(), true};
    }
    // Handles reserved but never bound (a component whose clone is default-built) go back.
    void ReleaseUnbound() {
        for (auto& [src, e] : handles) {
            if (!e.bound) HandleTable::Release(e.index);
        }
    }
};

// Makes `map` the active one for the lifetime of the scope.
struct CloneScope {
    explicit CloneScope(CloneMap* map);
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;
    CloneMap* previous;
};

}  // namespace engine::detail
