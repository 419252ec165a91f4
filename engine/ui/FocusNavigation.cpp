#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>

namespace engine::focus_nav {

namespace {

// A rect seen along the pressed direction: [lo, hi] ahead, [sideLo, sideHi] across.
struct Along {
    float lo, hi, sideLo, sideHi;
    float centre() const { return 0.5f * (lo + hi); }
    float sideCentre() const { return 0.5f * (sideLo + sideHi); }
};

Along Project(const UiRect& r, bool horizontal, bool backwards) {
    Along a = horizontal ? Along{r.x, r.x + r.w, r.y, r.y + r.h} : Along{r.y, r.y + r.h, r.x, r.x + r.w};
    if (backwards) a = {-a.hi, -a.lo, a.sideLo, a.sideHi};
    return a;
}

constexpr float kMinStep = 1.0f;   // centres closer than this along the axis are level
constexpr float kTouching = 0.25f; // share of the smaller size that may overlap the focused rect
constexpr float kSideCost = 2.0f;
constexpr float kOffsetCost = 0.25f;
constexpr float kTie = 0.5f;

// The cost of moving to `c`, or a negative number when `c` does not lie that way.
float Cost(const Along& f, const Along& c) {
    if (c.centre() <= f.centre() + kMinStep) return -1.0f;
    if (c.lo < f.hi - kTouching * std::min(f.hi - f.lo, c.hi - c.lo)) return -1.0f;
    const float ahead = std::max(0.0f, c.lo - f.hi);
    const float side = std::max({0.0f, c.sideLo - f.sideHi, f.sideLo - c.sideHi});
    const float breadth = std::min(f.sideHi - f.sideLo, c.sideHi - c.sideLo);
    if (side > ahead + breadth) return -1.0f;
    return ahead + kSideCost * side + kOffsetCost * std::abs(c.sideCentre() - f.sideCentre());
}

}  // namespace

int Nearest(const UiRect& from, Vector2 direction, std::span<const UiRect> candidates) {
    const bool horizontal = std::abs(direction.x) >= std::abs(direction.y);
    const bool backwards = horizontal ? direction.x < 0 : direction.y < 0;
    if (direction.x == 0 && direction.y == 0) return -1;
    const Along f = Project(from, horizontal, backwards);
    int best = -1;
    float bestCost = 0.0f;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const float cost = Cost(f, Project(candidates[i], horizontal, backwards));
        if (cost < 0.0f) continue;
        if (best < 0 || cost < bestCost - kTie) best = static_cast<int>(i), bestCost = cost;
    }
    return best;
}

}  // namespace engine::focus_nav
