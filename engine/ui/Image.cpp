#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetFilled(FillMethod method, int origin, float amount) {
    m_type = Type::Filled;
    m_fillMethod = method;
    m_fillOrigin = origin;
    SetFillAmount(amount);
}

void Image::Draw(const UIDrawContext& ctx) {
    const Color c = drawColor();
    if (c.a <= 0.0f) return;
    const Rect2D rect = ctx.screenRect();
    if (rect.w <= 0 || rect.h <= 0) return;
    const TextureHandle tex = m_sprite ? m_sprite->texture() : TextureHandle{};
    if (m_type == Type::Filled) {
        DrawFilled(ctx.device, rect, kFullUV, tex, c, {m_fillMethod, m_fillOrigin, m_fillAmount, m_fillClockwise});
    } else {
        ctx.device.DrawQuad2D(rect, kFullUV, tex, c);
    }
}

}  // namespace engine
