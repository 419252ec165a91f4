#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

struct State {
    Ref<Selectable> pressed;
    Vector2 pressPosition;
    // Starts at -1 so that frame 0 is processed too.
    std::int64_t lastFrame = -1;
    // Buffers kept between frames so a key press or a tap allocates nothing.
    std::vector<Canvas*> canvases;
    // Refs rather than raw pointers, because these are used after handlers have run.
    std::vector<Ref<Selectable>> hit;
    std::vector<Selectable*> found;
};

State& state() {
    static State s;
    return s;
}

struct Hit {
    Selectable* selectable = nullptr;
    Vector2 position;
};

// The topmost target wins; canvases drawn later lie on top.
Hit raycast(const PointerSample& p) {
    std::vector<Canvas*>& canvases = state().canvases;
    Canvas::ActiveCanvases(canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Vector2 point = (*it)->ReferenceToCanvas(p.x, p.y);
        if (Graphic* g = (*it)->Raycast(point)) {
            Selectable* s = g->GetComponentInParent<Selectable>();
            // The first canvas with a target ends the search, even if that target yields no
            // selectable. The null selectable still comes with a position.
            return {s && s->isActiveAndEnabled() ? s : nullptr, point};
        }
    }
    return {};
}

}  // namespace

void EventSystem::Tick() {
    State& s = state();
    if (s.lastFrame == Time::frameCount()) return;
    s.lastFrame = Time::frameCount();
    const InputCommand& cmd = Input::current();
    Process({cmd.pointerX, cmd.pointerY, cmd.pointerDown, cmd.pointerPressed, cmd.pointerReleased});
    if (cmd.keysPressed == 0) return;
    const std::uint32_t keys = cmd.keysPressed;
    // The dialog that was up when the keys came stays modal for all of them, even when one of
    // them closes it: the pad's A, which confirms and fires, must not fire as its dialog goes.
    const Ref<FocusScope> modal(FocusScope::Top());
    const std::uint32_t used = FocusScope::ProcessKeys(keys);
    Input::Consume(used);
    Input::Consume(PressShortcuts(keys & ~used, modal.get(), static_cast<bool>(modal)));
}

void EventSystem::Tap(Selectable& s) {
    if (!s.isActiveAndEnabled() || !s.interactable()) return;
    const Ref<Selectable> r(&s);
    const PointerEventData e{};
    s.OnPointerDown(e);
    // The pointer-down handler may have destroyed the selectable, so s must not be touched before
    // this check.
    if (!r) return;
    s.OnPointerUp(e);
    // Tested again, as the handlers above may have hidden or disabled it.
    if (r && s.isActiveAndEnabled() && s.interactable()) s.OnPointerClick(e);
}

std::uint32_t EventSystem::ProcessKeys(std::uint32_t keysPressed) {
    const FocusScope* modal = FocusScope::Top();
    return PressShortcuts(keysPressed, modal, modal != nullptr);
}

std::uint32_t EventSystem::PressShortcuts(std::uint32_t keysPressed, const FocusScope* modal, bool hadModal) {
    // An open dialog is modal for the keys too: only its own shortcuts act. One that has gone
    // since leaves none at all.
    if (hadModal && (!modal || !modal->isActiveAndEnabled())) return 0;
    // Gathered first: a handler may hide or create buttons.
    State& st = state();
    std::vector<Ref<Selectable>>& hit = st.hit;
    std::vector<Selectable*>& found = st.found;
    hit.clear();
    Canvas::ActiveCanvases(st.canvases);
    for (Canvas* c : st.canvases) {
        found.clear();
        c->gameObject()->GetComponentsInChildren<Selectable>(found);
        for (Selectable* s : found) {
            if (s->shortcut && (keysPressed & InputCommand::Bit(*s->shortcut)) && s->interactable() && s->enabled() &&
                (!modal || modal->Contains(*s)) && FocusScope::AcceptsInputFor(*s)) {
                hit.emplace_back(s);
            }
        }
    }
    std::uint32_t used = 0;
    for (const Ref<Selectable>& r : hit) {
        Selectable* s = r.get();
        if (!s) continue;
        used |= InputCommand::Bit(*s->shortcut);
        Tap(*s);
    }
    return used;
}

void EventSystem::Process(const PointerSample& p) {
    State& s = state();
    if (!p.pressed && !p.down && !p.released && !s.pressed) return;
    const Hit hit = raycast(p);
    Selectable* held = s.pressed.get();
    auto release = [&s](Selectable* sel, const Hit& at, bool click) {
        s.pressed.Reset();
        // A press cancelled meanwhile (hidden, made non-interactable) ends without any event.
        if (!sel || !sel->m_pressed) return;
        const PointerEventData e{at.position, s.pressPosition};
        sel->m_pressed = false;
        sel->m_pointerInside = false;
        sel->OnPointerUp(e);
        if (click && at.selectable == sel && sel->interactable() && sel->isActiveAndEnabled()) sel->OnPointerClick(e);
    };
    if (p.pressed) {
        if (held) release(held, hit, false);  // the release of the old press was never seen
        held = nullptr;
        // A press on a dialog that does not take presses yet is swallowed like one on its backdrop.
        if (hit.selectable && hit.selectable->interactable() && FocusScope::AcceptsInputFor(*hit.selectable)) {
            held = hit.selectable;
            s.pressed = held;
            s.pressPosition = hit.position;
            held->m_pressed = true;
            held->m_pointerInside = true;
            // The pointer's press moves the keys' focus too, so a dialog it opens hands the
            // focus back to this button when it closes.
            if (FocusScope* top = FocusScope::Top()) top->Focus(held);
            held->OnPointerDown({hit.position, hit.position});
        }
    } else if (held && p.down) {
        const bool inside = hit.selectable == held;
        if (inside != held->m_pointerInside) {
            held->m_pointerInside = inside;
            held->OnPointerInside(inside);
        }
    }
    if (held && (p.released || !p.down)) release(held, hit, p.released);
}

Selectable* EventSystem::pressed() { return state().pressed.get(); }

// Clears the flags directly and calls no handler, so no pointer-up or click follows.
void EventSystem::Reset() {
    State& s = state();
    if (Selectable* sel = s.pressed.get()) {
        sel->m_pressed = false;
        sel->m_pointerInside = false;
    }
    s.pressed.Reset();
}

}  // namespace engine
