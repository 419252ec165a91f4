#pragma once
// The column under the turbo gauge when the player picks larger text: the buff pills side by
// side, the talk bubble under them and the turbo banner under that, down to the controls.
//
// At normal size everything stays where the scene put it. Larger, each pill gets the width its
// word needs at the player's size, on two rows of text when one row of three pills cannot hold
// them, so the word is never squeezed back; the bubble moves down under the pills, and the
// banner takes the room left above the controls (wherever the hand layout put them) and slides
// in from just past the right edge of its new width. A box that cannot hold the full size (the
// banner's title is already large) still holds what it shows: the label steps down to fit it.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
class Text;
class TweenPosition;
}  // namespace engine

class UIReadingColumn : public engine::Behaviour {
public:
    struct Pill {
        engine::Ref<engine::RectTransform> rect;  // anchored and pivoted at the canvas top
        engine::Ref<engine::RectTransform> icon;  // at the pill's left edge, pivot on its left
        engine::Ref<engine::Text> label;          // centred in the room right of the icon
    };
    std::vector<Pill> pills;
    engine::Ref<engine::RectTransform> talk;  // anchored and pivoted at the canvas top
    engine::Ref<engine::Text> talkText;
    engine::Ref<engine::RectTransform> banner;  // anchored and pivoted at the canvas centre
    engine::Ref<engine::Text> bannerText;
    engine::Ref<engine::TweenPosition> bannerSlide;
    // What the banner must stay above: the controls and their prompts.
    std::vector<engine::Ref<engine::RectTransform>> floor;
    float rowTop = 240;  // units under the canvas top where the pills start, at large text
    float margin = 10;   // from the screen's sides
    float gap = 8;       // between the pills, and between the column's pieces

    // After every Update, so the controls have taken their places for the frame.
    void LateUpdate() override;
    void Apply();

private:
    struct Place {
        engine::Vector2 position, size;
    };
    struct Normal {
        std::vector<Place> pills, icons, labels;
        Place talk, talkText, banner, bannerText;
        engine::Vector3 slideFrom, slideTo;
        int talkFontSize = 0;
    };
    void Capture();
    void Restore();
    // Lays the pills out for `scale`; returns the row's bottom, in units under the canvas top.
    float LayOutPills(float scale, engine::Vector2 canvas);
    float PlaceTalk(float scale, engine::Vector2 canvas, float top);
    void PlaceBanner(engine::Vector2 canvas, float top);
    float BalancedWidth(const engine::Text& title, float width, float height) const;
    void SetBannerRest(engine::Vector3 from, engine::Vector3 to);
    engine::Vector2 CanvasSize() const;
    // The highest top edge of the floor, in units under the canvas top.
    float FloorTop(engine::Vector2 canvas) const;

    Normal m_normal;
    bool m_captured = false;
    std::uint32_t m_applied = ~0u;
};
