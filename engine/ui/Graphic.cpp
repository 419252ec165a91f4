/*
 * Gives graphics a default hit test in which the whole rect catches the pointer, whatever is drawn
 * inside.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

bool Graphic::HitTest(Vector2 canvasPoint, const RectPlacement& placement) const {
    return placement.canvasRect().Contains(canvasPoint);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
