/*
 * Keeps one shared set of run counters, created on first use.
 */
#include "game/RunStats.h"

StageRunStats& StageRunStats::Get() {
    static StageRunStats s;
    return s;
}
