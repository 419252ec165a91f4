#pragma once
// What a platform backend supplies to the game loop. The loop owns the order of things;
// the backend only talks to the outside world:
//
//   per displayed frame:  PumpEvents(cmd)  -> the devices' state for the next tick
//                         (the loop runs 0..few ticks of 1/60 s)
//                         RenderFrame()    -> draw the newest state and present it
//   any time:             NowSeconds()     -> a monotonic real clock
//                         CaptureFrame()   -> the last presented frame in memory
//                         SaveScreenshot() -> the same as a PNG file
//
// Window focus loss / minimise must be reported through Application::NotifyPause(true/false)
// (the loop forwards it to every behaviour's OnApplicationPause), and a closed window
// through windowClosed().
//
// Two backends exist: the null platform below (headless runs, tests) and the SDL platform
// of engine/platform/sdl/, which provides the header "engine/platform/sdl/SdlPlatform.h"
// declaring `std::unique_ptr<engine::Platform> engine::CreateSdlPlatform(const PlatformConfig&)`
// (returns nullptr with a message on stderr when no window can be opened). The executable
// uses it when that header is present in the tree.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct PlatformConfig {
    std::string title = "Turbo Lanes";
    // Window size in pixels; the game draws a 720x1280 portrait canvas scaled into it.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    // The player's own window: open at the size and fullscreen state it was left in (the values
    // above are then only the first-run default) and keep them in the settings. Off for tests
    // and tools, which ask for an exact size and must not touch anybody's settings.
    bool rememberWindow = false;
};

// A captured frame: RGBA8 rows, top row first.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // True for backends without a window: the loop then ticks as fast as it can.
    virtual bool isHeadless() const = 0;

    // Reads pending window and device events. Writes into `cmd` the keys held now, the keys
    // that went down since the previous call, and the pointer (in canvas pixels). The loop
    // starts each call from an empty command.
    virtual void PumpEvents(InputCommand& cmd) = 0;

    // Seconds on a monotonic clock; only differences matter.
    virtual double NowSeconds() = 0;

    // Draws the world's current state and presents it (headless: nothing).
    virtual void RenderFrame() = 0;

    // The world's current state drawn as RenderFrame draws it, not presented, and read back
    // without touching a file: right after RenderFrame, the frame on show. Nothing when there is
    // no frame to capture (headless, or nothing presented yet).
    virtual std::optional<FrameImage> CaptureFrame() { return std::nullopt; }

    // Writes the last presented frame to `pngPath`. False when there is nothing to capture
    // (headless) or the file cannot be written.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;

    // The user closed the window (or the platform asks the game to end).
    virtual bool windowClosed() const = 0;
};

// Headless: no window, no devices (every command stays empty), a steady clock, no drawing.
class NullPlatform final : public Platform {
  public:
    bool isHeadless() const override { return true; }
    void PumpEvents(InputCommand& /*cmd*/) override {}
    double NowSeconds() override;
    void RenderFrame() override {}
    bool SaveScreenshot(const std::string& /*pngPath*/) override { return false; }
    bool windowClosed() const override { return false; }
};

std::unique_ptr<Platform> CreateNullPlatform();

}  // namespace engine
