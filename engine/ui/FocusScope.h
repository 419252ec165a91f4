#pragma once
// Keyboard and gamepad play of dialogs. A dialog carries a FocusScope on its root object; the
// scope opened last that is still open owns the navigation keys:
//   arrows (the d-pad) and W/A/S/D  move the focus to the nearest interactable selectable of the
//                                   scope in that direction (FocusNavigation), and the opposite
//                                   press right after comes back to where it came from;
//   Enter (gamepad A)               press the focused one, as a tap on it would.
// The game's own keys (fire, steer, pause, mute) never press the focused button: a player who
// fires through a crash must not buy the continue that comes up under his thumb. The keys a
// scope acts on are consumed for the tick (Input::Consume), so one press has one consumer:
// closing a dialog with Enter does not also press what lies beneath it. The back key is left
// to the game: each screen knows what backing out of its dialogs means. While a scope is open,
// shortcuts of selectables outside it are quiet (EventSystem), so a dialog is modal for the
// keys as its backdrop is for the pointer. A scope that opens over another remembers what had
// the focus there and hands it back when it closes, so the player lands on the button that
// opened it; a pointer press focuses what it pressed, so this holds for a dialog opened by a
// tap too.
//
// A press that came before the dialog does nothing in it: keys and pointer presses of the tick
// it opens in are ignored by it (a key held from before sends no new press), and for
// `inputLockSeconds` of real time after that it takes none at all.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;
class Selectable;

class FocusScope : public Behaviour {
public:
    // Tried in order whenever the scope needs a focus (it opened, or the focused selectable went
    // away or stopped being interactable): the first on screen and interactable takes it. With
    // none of them available, the nearest to the lost focus, else the first in hierarchy order.
    std::vector<Ref<Selectable>> preferred;
    // Optional frame laid over the focused selectable every frame and hidden while nothing is
    // focused or another scope owns the keys. It should be a child of the scope's object drawn
    // after the selectables.
    Ref<RectTransform> highlight;
    float highlightMargin = 8.0f;
    // Off: the scope still holds the keys away from everything beneath it while open, but acts
    // on none of them and consumes none; its owner reads them itself (a full-screen advert).
    bool handlesKeys = true;
    // Keys (InputCommand::Bit) the scope leaves to its dialog while handling the rest, e.g. left
    // and right for a dialog that slides a carousel with them; they reach GetKeyDown unconsumed.
    std::uint32_t keysForDialog = 0;
    // Real seconds after opening in which the scope takes no key and no pointer press. Real,
    // not scaled: a dialog may open while the game runs in slow motion, and the player's hands
    // do not slow down with it.
    float inputLockSeconds = 0.0f;

    // The scope acts on presses now: it is past the tick it opened in and its lock.
    bool acceptsInput() const;
    // Whether a press on `s` may act: its scope, if it has an open one, accepts input.
    static bool AcceptsInputFor(const Selectable& s);

    // The focused selectable, choosing one first when needed; nullptr when none can be.
    Selectable* focused();
    // Focuses `s` if it belongs to this scope and can take the focus; returns whether it did.
    bool Focus(Selectable* s);
    // Forgets the focus, so the next look chooses from `preferred` again.
    void ResetFocus() {
        m_focused.Reset();
        m_back = {};
    }
    // One step of focus in a direction (canvas axes, y up); false when nothing lies that way.
    // Right after a step, the opposite direction returns to the selectable it left, whatever
    // the geometry from here would pick, so Down then Up always comes back.
    bool Move(Vector2 direction);
    // Presses the focused selectable; false when there is none.
    bool Submit();

    // The scope that owns the keys, or nullptr.
    static FocusScope* Top();
    // Whether `s` belongs to this scope (its nearest scope up the hierarchy is this one).
    bool Contains(const Selectable& s) const;
    // The top scope's handling of this tick's keys; returns the key bits it acted on.
    static std::uint32_t ProcessKeys(std::uint32_t keysPressed);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool CanFocus(const Selectable* s) const;
    void Members(std::vector<Selectable*>& out) const;
    Selectable* Choose(Vector2 near, bool hasNear);
    Selectable* NearestFrom(const Selectable& from, Vector2 direction) const;
    Selectable* WayBack(const Selectable& from, Vector2 direction) const;
    void HandBack(Selectable& opener);
    void PlaceHighlight(Selectable* s);
    // Every key the scope would act on or leave to its dialog.
    std::uint32_t ownKeys() const;

    Ref<Selectable> m_focused;
    std::int64_t m_openedFrame = -1;
    double m_openedAt = 0.0;
    Vector2 m_lastCentre{};
    bool m_hasLastCentre = false;
    // The last step taken: pressing `dir` on `at` returns to `to`.
    struct Step {
        Ref<Selectable> at, to;
        Vector2 dir;
    };
    Step m_back;
    // The focus of the scope beneath when this one opened; it gets the focus back at close.
    Ref<Selectable> m_opener;
    // Set when a closing scope handed the focus back while this one was switched off.
    bool m_keepFocusOnEnable = false;
};

}  // namespace engine
