#include "game/FlashBudget.h"

#include <array>

#include "engine/core/Time.h"
#include "framework/AccessSettings.h"

namespace {

constexpr std::int64_t kWindowTicks = 60;  // one second of ticks

struct Budget {
    std::array<std::int64_t, FlashBudget::kPerSecond> starts{};  // ticks of the last full bursts
    int count = 0;
    std::int64_t lastFullTick = -1;
    bool known = false;  // whether `reduced` has been read for `revision`
    std::uint32_t revision = 0;
    bool reduced = false;
};

Budget& budget() {
    static Budget b;
    return b;
}

}  // namespace

float FlashBudget::Admit() {
    Budget& b = budget();
    if (!b.known || b.revision != AccessSettings::revision()) {
        b.known = true;
        b.revision = AccessSettings::revision();
        b.reduced = AccessSettings::Current().reducedMotion;
    }
    if (b.reduced) return kDimmedScale;
    const std::int64_t now = engine::Time::frameCount();
    if (now == b.lastFullTick) return 1.0f;  // a second burst of the same hit
    int recent = 0;
    for (int i = 0; i < b.count; ++i)
        if (now - b.starts[static_cast<std::size_t>(i)] < kWindowTicks && now >= b.starts[static_cast<std::size_t>(i)]) ++recent;
    if (recent >= kPerSecond) return kDimmedScale;
    // The oldest start gives its place up.
    std::size_t slot = 0;
    for (std::size_t i = 1; i < b.starts.size(); ++i)
        if (b.starts[i] < b.starts[slot]) slot = i;
    if (b.count < kPerSecond) slot = static_cast<std::size_t>(b.count++);
    b.starts[slot] = now;
    b.lastFullTick = now;
    return 1.0f;
}

void FlashBudget::Reset() { budget() = Budget{}; }
