#pragma once
// Per-run counters for the headless summary; reset when a play scene builds its road.
#include <cstdint>

struct StageRunStats {
    std::int64_t missiles_fired = 0;
    std::int64_t cars_destroyed = 0;  // blown up by missiles or knocked away in turbo
    std::int64_t turbo_count = 0;
    std::int32_t stage_index = 0;
    static StageRunStats& Get();
};
