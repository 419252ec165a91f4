#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Raw pointers, kept valid by the constructors and the destructor. The function-local static
// exists from the first call on, whatever the order of static initialisation.
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> all;
    return all;
}
std::uint64_t g_nextSerial = 0;

// Depth-first in hierarchy order, which is drawing order. Child canvases draw themselves.
template <class Visit>
void walk(Transform& t, const RectPlacement& placement, Visit& visit) {
    // The parent comes before its children, so children draw on top. The starting node's own
    // active state is not checked here.
    visit(t, placement);
    for (Transform* child : t.children()) {
        GameObject* go = child->gameObject();
        // Skips the whole subtree: a nested canvas is in the registry itself and would otherwise
        // be drawn twice.
        if (!go->activeInHierarchy() || go->GetComponent<Canvas>()) continue;
        walk(*child, PlaceChild(placement, RectTransform::SpecOf(*child)), visit);
    }
}

}  // namespace

float ReferenceScale(int framebufferWidth, int framebufferHeight) {
    return PictureScaleFactor(static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight),
                              Canvas::kReferenceWidth, Canvas::kReferenceHeight, Canvas::kDefaultMatch);
}

PixelRect ReferencePicture(int surfaceWidth, int surfaceHeight) {
    return FitAspect(surfaceWidth, surfaceHeight, Canvas::kReferenceWidth / Canvas::kReferenceHeight);
}

PixelRect PhonePicture(int surfaceWidth, int surfaceHeight) {
    if (surfaceWidth > surfaceHeight) return ReferencePicture(surfaceWidth, surfaceHeight);
    const float aspect = static_cast<float>(std::max(surfaceWidth, 1)) / static_cast<float>(std::max(surfaceHeight, 1));
    return FitAspect(surfaceWidth, surfaceHeight, std::clamp(aspect, kNarrowestPhoneAspect, kWidestTabletAspect));
}

Canvas::Canvas() : m_serial(++g_nextSerial) { registry().push_back(this); }
// A copy needs its own registry entry and a new serial; with a shared serial the drawing order of
// the two would be undefined.
Canvas::Canvas(const Canvas& other)
    : Behaviour(other), m_sortingOrder(other.m_sortingOrder), m_match(other.m_match), m_serial(++g_nextSerial) {
    registry().push_back(this);
}
Canvas::~Canvas() { std::erase(registry(), this); }

float Canvas::scaleFactor() const {
    const RenderDevice& d = renderDevice();
    return PictureScaleFactor(static_cast<float>(d.framebufferWidth()), static_cast<float>(d.framebufferHeight()),
                              kReferenceWidth, kReferenceHeight, m_match);
}

Vector2 Canvas::size() const {
    const RenderDevice& d = renderDevice();
    const float s = scaleFactor();
    // Dividing by the scale turns pixels into units: 1440 x 2560 pixels at a scale of 2 are 720 x
    // 1280 units.
    return {static_cast<float>(d.framebufferWidth()) / s, static_cast<float>(d.framebufferHeight()) / s};
}

RectPlacement Canvas::rootPlacement() const {
    const Vector2 sz = size();
    return PlaceRoot(sz.x, sz.y);
}

Vector2 Canvas::ScreenToCanvas(float px, float py) const { return FromFramebuffer(px, py, size().y, scaleFactor()); }

Vector2 Canvas::ReferenceToCanvas(float rx, float ry) const {
    // Reference pixels are framebuffer pixels over the shared scale; this canvas may match differently.
    const RenderDevice& d = renderDevice();
    // Undo the shared scale first, then apply this canvas's own. With a shared scale of 1.5,
    // reference x 100 is framebuffer pixel 150.
    const float shared = ReferenceScale(d.framebufferWidth(), d.framebufferHeight());
    return ScreenToCanvas(rx * shared, ry * shared);
}

void Canvas::Render() {
    if (!isActiveAndEnabled()) return;
    RenderDevice& device = renderDevice();
    const float scale = scaleFactor();
    const float height = size().y;
    auto visit = [&](Transform& t, const RectPlacement& placement) {
        const UIDrawContext ctx{device, placement, height, scale};
        for (const auto& c : t.gameObject()->components()) {
            if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled()) g->Draw(ctx);
        }
    };
    walk(*transform(), rootPlacement(), visit);
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : registry()) {
        // The owner is tested first because the later checks use it. Templates are left out, as
        // they are not part of the scene on screen.
        if (c->gameObject() && !c->gameObject()->isTemplate() && c->isActiveAndEnabled()) out.push_back(c);
    }
    // Serials are unique, so the order is total and a plain sort needs no buffer.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // Orders 0, 5, 0 with serials 1, 2, 3 come out as serials 1, 3, 2.
        return a->m_sortingOrder != b->m_sortingOrder ? a->m_sortingOrder < b->m_sortingOrder : a->m_serial < b->m_serial;
    });
}

void Canvas::RenderAll() {
    // Keeps its capacity between frames. The loop below walks raw pointers, so drawing must not
    // destroy a canvas or call RenderAll again.
    static std::vector<Canvas*> canvases;
    ActiveCanvases(canvases);
    for (Canvas* c : canvases) c->Render();
}

Graphic* Canvas::Raycast(Vector2 point) {
    Graphic* hit = nullptr;
    auto visit = [&](Transform& t, const RectPlacement& placement) {
        for (const auto& c : t.gameObject()->components()) {
            auto* g = ComponentCast<Graphic>(c.get());
            if (g && g->enabled() && g->raycastTarget() && g->HitTest(point, placement)) hit = g;
        }
    };
    walk(*transform(), rootPlacement(), visit);
    return hit;
}

// Each active canvas gets here, and Tick drops the repeats within a frame.
void Canvas::Update() { EventSystem::Tick(); }

}  // namespace engine
