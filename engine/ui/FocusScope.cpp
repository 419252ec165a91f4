#include "engine/ui/FocusScope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Open scopes, oldest first; the newest still open owns the keys.
std::vector<Ref<FocusScope>>& openScopes() {
    static std::vector<Ref<FocusScope>> scopes;
    return scopes;
}

void forget(const FocusScope* scope) {
    // Sweeps out references to destroyed scopes as well.
    std::erase_if(openScopes(), [scope](const Ref<FocusScope>& r) { return !r || r.get() == scope; });
}

bool centreOf(const Selectable& s, Vector2& out) {
    // Without a RectTransform there is no position, and callers skip such a selectable when
    // comparing distances.
    const auto* rt = s.GetComponent<RectTransform>();
    if (!rt) return false;
    const UiRect r = rt->canvasRect();
    out = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    return true;
}

struct Direction {
    Key key;
    Vector2 dir;
};
constexpr Direction kDirections[] = {
    {Key::Up, {0, 1}},    {Key::W, {0, 1}},   {Key::Down, {0, -1}}, {Key::S, {0, -1}},
    {Key::Left, {-1, 0}}, {Key::A, {-1, 0}},  {Key::Right, {1, 0}}, {Key::D, {1, 0}},
};
// A pad's A reaches the game as Enter (the confirm action holds it beside the fire action).
constexpr Key kSubmitKey = Key::Enter;
// A tick's rounding must not keep a lock one tick longer than asked.
constexpr double kLockSlack = 1e-6;

}  // namespace

FocusScope* FocusScope::Top() {
    auto& scopes = openScopes();
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        FocusScope* s = it->get();
        if (s && s->isActiveAndEnabled()) return s;
    }
    return nullptr;
}

void FocusScope::OnEnable() {
    FocusScope* below = Top();
    m_opener.Reset();
    if (below && below != this && below->CanFocus(below->m_focused.get())) m_opener = below->m_focused;
    forget(this);
    openScopes().emplace_back(this);
    m_openedFrame = Time::frameCount();
    m_openedAt = Time::realtimeAsDouble();
    m_back = {};
    if (m_keepFocusOnEnable) {
        m_keepFocusOnEnable = false;
        return;
    }
    m_focused.Reset();
    m_hasLastCentre = false;
}

void FocusScope::OnDisable() {
    forget(this);
    m_focused.Reset();
    m_back = {};
    if (Selectable* opener = m_opener.get()) HandBack(*opener);
    m_opener.Reset();
}

void FocusScope::HandBack(Selectable& opener) {
    FocusScope* home = opener.GetComponentInParent<FocusScope>();
    if (!home || home == this) return;
    home->m_focused = &opener;
    home->m_back = {};
    home->m_hasLastCentre = centreOf(opener, home->m_lastCentre);
    // Only a scope on a live object is found: a closed dialog opens afresh. One merely switched
    // off while this one was open (the menu under a shop) would forget it on its way back on.
    home->m_keepFocusOnEnable = !home->isActiveAndEnabled();
}

bool FocusScope::acceptsInput() const {
    if (Time::frameCount() <= m_openedFrame) return false;
    return Time::realtimeAsDouble() - m_openedAt + kLockSlack >= static_cast<double>(inputLockSeconds);
}

bool FocusScope::AcceptsInputFor(const Selectable& s) {
    const FocusScope* scope = s.GetComponentInParent<FocusScope>();
    return !scope || !scope->isActiveAndEnabled() || scope->acceptsInput();
}

bool FocusScope::Contains(const Selectable& s) const {
    // In nested scopes a selectable belongs to the inner one, not to both.
    return s.GetComponentInParent<FocusScope>() == this;
}

bool FocusScope::CanFocus(const Selectable* s) const {
    return s && s->isActiveAndEnabled() && s->interactable() && Contains(*s);
}

void FocusScope::Members(std::vector<Selectable*>& out) const {
    out.clear();
    GetComponentsInChildren<Selectable>(out);
    std::erase_if(out, [this](const Selectable* s) { return !CanFocus(s); });
}

Selectable* FocusScope::Choose(Vector2 near, bool hasNear) {
    std::vector<Selectable*> members;
    Members(members);
    if (members.empty()) return nullptr;
    if (hasNear) {
        Selectable* best = nullptr;
        float bestDist = 0.0f;
        for (Selectable* s : members) {
            Vector2 c;
            if (!centreOf(*s, c)) continue;
            // Squared distances are enough for comparing. On a tie the earlier member stays.
            const float d = (c.x - near.x) * (c.x - near.x) + (c.y - near.y) * (c.y - near.y);
            if (!best || d < bestDist) best = s, bestDist = d;
        }
        if (best) return best;
    }
    for (const Ref<Selectable>& p : preferred)
        if (CanFocus(p.get())) return p.get();
    return members.front();
}

Selectable* FocusScope::focused() {
    Selectable* s = m_focused.get();
    if (!CanFocus(s)) {
        s = Choose(m_lastCentre, m_hasLastCentre);
        // May store null; the next call then tries again.
        m_focused = s;
    }
    // Refreshed at each call, so the remembered centre follows a selectable that moves. When
    // nothing is focused the old centre is kept.
    if (s) m_hasLastCentre = centreOf(*s, m_lastCentre);
    return s;
}

bool FocusScope::Focus(Selectable* s) {
    if (!CanFocus(s)) return false;
    m_focused = s;
    m_back = {};
    m_hasLastCentre = centreOf(*s, m_lastCentre);
    return true;
}

bool FocusScope::Move(Vector2 direction) {
    Selectable* from = focused();
    if (!from) return false;
    Selectable* to = WayBack(*from, direction);
    if (!to) to = NearestFrom(*from, direction);
    if (!to || !Focus(to)) return false;
    m_back = {Ref<Selectable>(to), Ref<Selectable>(from), -direction};
    return true;
}

Selectable* FocusScope::WayBack(const Selectable& from, Vector2 direction) const {
    if (m_back.at.get() != &from || !(m_back.dir == direction)) return nullptr;
    Selectable* to = m_back.to.get();
    return CanFocus(to) ? to : nullptr;
}

Selectable* FocusScope::NearestFrom(const Selectable& from, Vector2 direction) const {
    const auto* fromRt = from.GetComponent<RectTransform>();
    if (!fromRt) return nullptr;
    std::vector<Selectable*> members;
    Members(members);
    std::erase_if(members, [&from](const Selectable* s) { return s == &from || !s->GetComponent<RectTransform>(); });
    std::vector<UiRect> rects;
    rects.reserve(members.size());
    for (const Selectable* s : members) rects.push_back(s->GetComponent<RectTransform>()->canvasRect());
    const int i = focus_nav::Nearest(fromRt->canvasRect(), direction, rects);
    return i < 0 ? nullptr : members[static_cast<std::size_t>(i)];
}

bool FocusScope::Submit() {
    Selectable* s = focused();
    if (!s) return false;
    EventSystem::Tap(*s);
    return true;
}

std::uint32_t FocusScope::ProcessKeys(std::uint32_t keysPressed) {
    FocusScope* top = Top();
    if (!top || !top->handlesKeys) return 0;
    // Too early: the scope's keys are taken and do nothing, its dialog's own ones included.
    if (!top->acceptsInput()) return keysPressed & top->ownKeys();
    keysPressed &= ~top->keysForDialog;
    std::uint32_t used = 0;
    for (const Direction& d : kDirections) {
        if (!(keysPressed & InputCommand::Bit(d.key))) continue;
        used |= InputCommand::Bit(d.key);
        top->Move(d.dir);
    }
    if (keysPressed & InputCommand::Bit(kSubmitKey)) {
        used |= InputCommand::Bit(kSubmitKey);
        top->Submit();
    }
    return used;
}

std::uint32_t FocusScope::ownKeys() const {
    std::uint32_t keys = InputCommand::Bit(kSubmitKey) | keysForDialog;
    for (const Direction& d : kDirections) keys |= InputCommand::Bit(d.key);
    return keys;
}

void FocusScope::LateUpdate() {
    Selectable* s = focused();
    // The frame marks where the keys act: a dialog under another shows none.
    PlaceHighlight(Top() == this ? s : nullptr);
}

void FocusScope::PlaceHighlight(Selectable* s) {
    RectTransform* frame = highlight.get();
    if (!frame) return;
    GameObject* go = frame->gameObject();
    const auto* target = s ? s->GetComponent<RectTransform>() : nullptr;
    const Transform* parent = frame->transform()->parent();
    const auto* parentRt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    // Without both rects the frame cannot be placed, so it is hidden.
    if (!target || !parentRt) {
        go->SetActive(false);
        return;
    }
    // The target's corners in the parent's space, the frame hung from the parent's bottom-left.
    const RectPlacement p = parentRt->placement();
    const UiRect r = target->canvasRect();
    // Canvas units go back through the parent's transform, so the margin is in canvas units. With
    // an unscaled parent and margin 8, a target at x 100 of width 50 gives a frame from 92 to 158,
    // 66 wide.
    const Vector2 lo = p.toCanvas.Inverse(Vector2{r.x - highlightMargin, r.y - highlightMargin});
    const Vector2 hi = p.toCanvas.Inverse(Vector2{r.x + r.w + highlightMargin, r.y + r.h + highlightMargin});
    // Zero anchors and pivot make the position below a plain offset from the parent's bottom-left
    // corner. They are set again at each placement, whatever the frame was authored with.
    frame->SetAnchors({0, 0}, {0, 0});
    frame->SetPivot({0, 0});
    frame->SetSizeDelta({hi.x - lo.x, hi.y - lo.y});
    // lo is in the parent's local space, where its rect starts at p.local; subtracting that leaves
    // the offset from the corner.
    frame->SetAnchoredPosition({lo.x - p.local.x, lo.y - p.local.y});
    go->SetActive(true);
}

}  // namespace engine
