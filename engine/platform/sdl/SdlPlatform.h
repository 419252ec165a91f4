#pragma once
// The windowed backend: an SDL window with a GL ES 3 (or GL 3.3) context, its render device,
// keyboard, mouse, touch and game controllers. See engine/platform/Platform.h for the contract.

#include <memory>

#include "engine/platform/Platform.h"

namespace engine {

// Opens the window and makes its GL device current. Null, with the reason on stderr (naming
// --headless when there is no display), when no window or GL context can be had.
std::unique_ptr<Platform> CreateSdlPlatform(const PlatformConfig& config);

}  // namespace engine
