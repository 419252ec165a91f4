/*
 * Turns an image's settings into quads on the render device. Draw takes the tinted colour and the
 * framebuffer rect, gives up early when nothing would show, and then picks one of three routes:
 * nine cells, a partial fill or a single quad. Fill amounts go through SetFillAmount, so the
 * drawing code gets a value within 0..1.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetFilled(FillMethod method, int origin, float amount) {
    m_type = Type::Filled;
    m_fillMethod = method;
    m_fillOrigin = origin;
    SetFillAmount(amount);
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    if (RectTransform* rt = rectTransform()) {
        const Vector2 span{rt->anchorMax().x - rt->anchorMin().x, rt->anchorMax().y - rt->anchorMin().y};
        // With stretched anchors the size delta is on top of the span; native size wants the whole.
        const UiRect parent = rt->rect();
        // `parent` holds this element's own rect, so taking off the size delta leaves the anchors'
        // span in canvas units. With anchors 0..1 in a parent 720 wide, a sprite 100 wide needs a
        // size delta of 100 - 720 = -620.
        const Vector2 stretched{parent.w - rt->sizeDelta().x, parent.h - rt->sizeDelta().y};
        rt->SetSizeDelta({static_cast<float>(m_sprite->width()) - (span.x != 0 ? stretched.x : 0.0f),
                          static_cast<float>(m_sprite->height()) - (span.y != 0 ? stretched.y : 0.0f)});
    }
}

void Image::drawSliced(const UIDrawContext& ctx, const Rect2D& rect, TextureHandle tex, const Color& c) const {
    const Sprite::Border& b = m_sprite->border();
    const float sw = static_cast<float>(m_sprite->width()), sh = static_cast<float>(m_sprite->height());
    // Border sizes on screen; shrunk together when the rect is smaller than both borders.
    const float px = ctx.scale * std::abs(ctx.placement.toCanvas.sx), py = ctx.scale * std::abs(ctx.placement.toCanvas.sy);
    float l = b.left * px, r = b.right * px, t = b.top * py, bo = b.bottom * py;
    // Two 20-pixel borders in a rect 30 wide get k = 0.75 and become 15 each, which leaves no
    // middle.
    if (l + r > rect.w && l + r > 0) {
        const float k = rect.w / (l + r);
        l *= k, r *= k;
    }
    if (t + bo > rect.h && t + bo > 0) {
        const float k = rect.h / (t + bo);
        t *= k, bo *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.w - r, rect.x + rect.w};
    const float ys[4] = {rect.y, rect.y + t, rect.y + rect.h - bo, rect.y + rect.h};
    // The uv cuts keep the unshrunk border: a sprite 32 wide with borders of 8 is cut at 0.25 and
    // 0.75.
    const float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
    const float vs[4] = {0, b.top / sh, 1 - b.bottom / sh, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
            // A missing border or a squeezed-out middle gives an empty cell.
            if (w <= 0 || h <= 0) continue;
            ctx.device.DrawQuad2D({xs[i], ys[j], w, h}, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, tex, c);
        }
    }
}

void Image::Draw(const UIDrawContext& ctx) {
    const Color c = drawColor();
    if (c.a <= 0.0f) return;
    const Rect2D rect = ctx.screenRect();
    if (rect.w <= 0 || rect.h <= 0) return;
    const TextureHandle tex = m_sprite ? m_sprite->texture() : TextureHandle{};
    if (m_type == Type::Sliced && m_sprite && !m_sprite->border().empty()) {
        drawSliced(ctx, rect, tex, c);
    } else if (m_type == Type::Filled) {
        DrawFilled(ctx.device, rect, kFullUV, tex, c, {m_fillMethod, m_fillOrigin, m_fillAmount, m_fillClockwise});
    } else {
        ctx.device.DrawQuad2D(rect, kFullUV, tex, c);
    }
}

}  // namespace engine
