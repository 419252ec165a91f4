/*
 * Gives headless runs their clock, a steady one read as fractional seconds, and the factory for
 * their platform.
 */
#include <chrono>

#include "engine/platform/Platform.h"

namespace engine {

double NullPlatform::NowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

std::unique_ptr<Platform> CreateNullPlatform() {
    return std::make_unique<NullPlatform>();
}

}  // namespace engine
