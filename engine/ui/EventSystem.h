#pragma once
// Routes the pointer to the UI. Mouse and touch are one pointer; each tick the topmost raycast
// target under it (last drawn, across canvases in drawing order) decides: the nearest
// Selectable in its parents receives the press if it is interactable. A target without a
// Selectable (a dialog's backdrop) swallows the press, so buttons under a dialog stay quiet.
// Release over the same selectable is a click; release elsewhere cancels.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class FocusScope;
class Selectable;

// One tick of the pointer in reference pixels (framebuffer / canvas scale, origin top-left),
// as the input layer reports it.
struct PointerSample {
    float x = 0, y = 0;
    bool down = false, pressed = false, released = false;
};

class EventSystem {
public:
    // Processes this tick's pointer once per frame, however many canvases ask.
    static void Tick();
    // Processes one sample now (tests and the loop's own driver).
    static void Process(const PointerSample& sample);
    // Presses every on-screen interactable selectable whose shortcut key went down (only those
    // of the open dialog while one is open, see FocusScope); returns the keys that pressed one,
    // which Tick consumes.
    static std::uint32_t ProcessKeys(std::uint32_t keysPressed);
    // A tap from the keys: pointer-down, up and click, if it is on screen and interactable.
    static void Tap(Selectable& s);
    // The selectable under a press, if the pointer went down on one and is still held.
    static Selectable* pressed();
    // Forgets the held press (scene change).
    static void Reset();

private:
    // Shortcuts of `modal`'s selectables only, when `hadModal`; none if that dialog has closed.
    static std::uint32_t PressShortcuts(std::uint32_t keysPressed, const FocusScope* modal, bool hadModal);
};

}  // namespace engine
