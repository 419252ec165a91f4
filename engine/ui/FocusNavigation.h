#pragma once
// Where an arrow press sends the focus, from the on-screen rects alone. One rule for every
// screen, so a grid of buttons, a column and a row of steppers all behave alike:
//   - a candidate lies that way when it begins past the focused rect's far edge (a quarter of the
//     smaller size may overlap, for buttons that touch), its centre beyond the focused centre;
//   - it must not stand further off to the side than it lies ahead, give or take one button's
//     breadth, so a press never jumps rows (or columns) to reach a stray button far across;
//   - of those, the one with the smallest gap ahead wins; a sideways gap costs twice as much,
//     and a quarter of the sideways offset of the centres settles a row in favour of the one
//     most in line. Near-equal scores go to the earlier candidate (hierarchy order).
#include <span>

#include "engine/math/Vector2.h"
#include "engine/ui/RectLayout.h"

namespace engine::focus_nav {

// The index in `candidates` the focus moves to from `from` pressing `direction` (canvas axes,
// y up; the larger component decides the axis), or -1 when nothing lies that way.
int Nearest(const UiRect& from, Vector2 direction, std::span<const UiRect> candidates);

}  // namespace engine::focus_nav
