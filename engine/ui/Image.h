#pragma once
// A sprite (or a plain colour when it has none) stretched over its rect, tinted, optionally
// drawn only in part: a fill amount cut horizontally, vertically or as a radial sweep, as
// gauges and cooldown rings show.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    // Sliced: a nine-patch; the sprite's border keeps its size (in canvas units, one per sprite
    // pixel) while the middle stretches, so one small rounded sprite serves every panel.
    enum class Type { Simple, Sliced, Filled };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_sprite = std::move(s); }

    Type type() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    // Kept within 0..1, whatever is assigned.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool cw) { m_fillClockwise = cw; }
    // Filled images of this method, from this origin, in one call.
    void SetFilled(FillMethod method, int origin, float amount);

    // Sizes the rect to the sprite, one canvas unit per sprite pixel (anchors unchanged).
    void SetNativeSize();

    void Draw(const UIDrawContext& ctx) override;

private:
    void drawSliced(const UIDrawContext& ctx, const Rect2D& rect, TextureHandle tex, const Color& c) const;
    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.0f;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
};

}  // namespace engine
