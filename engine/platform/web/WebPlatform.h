#pragma once
// The browser backend: the page's <canvas id="canvas"> with a WebGL2 context for the GL ES 3
// renderer, and the browser's keyboard, mouse, touch, gamepad and page-visibility events, all
// through emscripten's own html5 API. Headless runs keep the canvas for --screenshot but tick
// as fast as the loop can.
#include <memory>

#include "engine/platform/Platform.h"

namespace engine {

// Null with the reason on stderr when the page has no canvas or the browser no WebGL2.
std::unique_ptr<Platform> CreateWebPlatform(bool headless);

}  // namespace engine
