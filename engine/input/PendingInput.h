#pragma once
// What a platform backend gathers between two ticks besides the keys it holds: keys that went
// down, and the one pointer that mouse and first finger share. Every backend hands it over the
// same way, so the tick sees the same command whichever platform wrote it.
#include <cstdint>

#include "engine/input/Input.h"

namespace engine {

struct PendingInput {
    std::uint32_t pressed = 0;  // keys that went down since the last tick, as InputCommand bits
    float pointerX = 0, pointerY = 0;
    bool mouseDown = false, fingerDown = false;
    bool pointerPressed = false, pointerReleased = false;

    // Focus lost: a pointer that was down counts as let go.
    void ReleasePointer() {
        if (mouseDown || fingerDown) pointerReleased = true;
        mouseDown = fingerDown = false;
    }

    // Adds this tick's input to `cmd` with the keys held now, then starts the next tick's.
    void Fill(InputCommand& cmd, std::uint32_t held) {
        cmd.keysDown |= held;
        cmd.keysPressed |= pressed;
        cmd.pointerX = pointerX;
        cmd.pointerY = pointerY;
        cmd.pointerDown = mouseDown || fingerDown;
        cmd.pointerPressed = pointerPressed;
        cmd.pointerReleased = pointerReleased;
        pressed = 0;
        pointerPressed = pointerReleased = false;
    }
};

}  // namespace engine
