#pragma once
// The pointer's grip on a shop strip, for mouse and touch alike. It stands on a see-through
// graphic over the strip's cards and watches the pointer itself, as a strip must see every move
// of a press and not only its release. A press that travels further than tapDistance drags the
// strip and lets it go with its velocity (a flick carries on to the next items); a shorter one
// is a tap on the card under it. Only a press that lands on this graphic first (nothing drawn
// over it, an arrow or an advert, takes it) is the strip's.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

class UIShopDlg;
namespace engine {
class Canvas;
}  // namespace engine

class UIShopDrag : public engine::Behaviour {
public:
    engine::Ref<UIShopDlg> shop;
    // Canvas units per strip unit (the strip is drawn zoomed); the graphic's centre is the
    // strip's middle.
    float stripScale = 1.0f;
    // Canvas units a press may wander and still be a tap.
    float tapDistance = 14.0f;

    bool isHeld() const { return m_held; }

    void Update() override;
    void OnDisable() override;

private:
    bool IsTopmostAt(float referenceX, float referenceY);
    void Begin(engine::Vector2 at);
    void Follow(engine::Vector2 at);
    void End(engine::Vector2 at, bool over);

    std::vector<engine::Canvas*> m_canvases;
    bool m_held = false;
    bool m_dragging = false;
    engine::Vector2 m_press{};
    float m_lastX = 0.0f;
    float m_velocity = 0.0f;  // strip units a second, smoothed over the last few frames
    float m_clock = 0.0f;     // real seconds since the press
    float m_lastTime = 0.0f;  // m_clock at the last move the strip took
};
