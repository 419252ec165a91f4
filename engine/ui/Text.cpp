#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextDraw.h"

namespace engine {

Text::Text() { m_raycastTarget = false; }

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_dirty = true;
}

int TextPixelSize(float wanted, bool scaled) {
    const int exact = std::max(1, static_cast<int>(std::lround(wanted)));
    if (!scaled || exact <= 12) return exact;
    // A label whose scale animates would ask for a new size every frame, each one a new face
    // and a new set of glyphs in the atlas; a few steps drawn stretched keep that bounded.
    const int step = exact <= 48 ? 2 : (exact <= 128 ? 8 : 32);
    return std::min(512, (exact + step / 2) / step * step);
}

Font& Text::font(int pixelSize) const {
    FontLibrary& lib = FontLibrary::shared();
    return lib.get(m_region.value_or(lib.defaultRegion()), m_weight, pixelSize);
}

Vector2 Text::preferredSize() const {
    Font& f = font(std::max(1, m_fontSize));
    TextLayout layout;
    TextLayoutSettings s;
    s.wrap = false;
    s.lineSpacing = m_lineSpacing;
    layout.build(f, m_text, s);
    return {layout.width(), layout.height()};
}

void Text::SetReadingScale(float scale) {
    scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 1.0f, 2.0f);
    if (scale == s_readingScale) return;
    s_readingScale = scale;
    ++s_readingGeneration;
}

namespace {
constexpr float kReadingEdge = 6.0f;  // canvas units, as the labels that shrink to fit keep
}  // namespace

// The largest of a few steps between the label's size and the reading scale that still fits
// its box the way the label lays out (wrapping or not).
int Text::ReadingSize(float pixelScale, float elementScale, const Rect2D& screen) const {
    if (s_readingScale <= 1.0f) return m_fontSize;
    for (float f = s_readingScale; f > 1.0f; f -= 0.25f) {
        const int size = static_cast<int>(std::lround(static_cast<float>(m_fontSize) * f));
        if (size <= m_fontSize) break;
        const float wanted = static_cast<float>(size) * pixelScale;
        Font& probe = font(TextPixelSize(wanted, std::abs(elementScale - 1.0f) > 1e-3f));
        const float k = wanted / static_cast<float>(probe.pixelSize());
        TextLayoutSettings s;
        // The outline is drawn around the glyphs, so it needs room inside the box as well.
        s.width = (screen.w - kReadingEdge * pixelScale) / k;
        s.height = screen.h / k;
        s.wrap = m_wrap;
        s.lineSpacing = m_lineSpacing;
        TextLayout layout;
        layout.build(probe, m_text, s);
        // A size that would cut a word in two is too large, however well the pieces fit.
        if (layout.width() <= s.width && layout.height() <= s.height && !layout.cutWords()) return size;
    }
    return m_fontSize;
}

void Text::Draw(const UIDrawContext& ctx) {
    if (m_text.empty()) return;
    const Color c = drawColor();
    if (c.a <= 0.0f) return;
    const float elementScale = std::abs(ctx.placement.toCanvas.sy);
    const float pixelScale = ctx.scale * elementScale;
    const Rect2D screen = ctx.screenRect();
    if (m_dirty || m_readingGeneration != s_readingGeneration || screen.w != m_readingBoxW ||
        screen.h != m_readingBoxH || m_drawnSize == 0 || m_sizeAtReading != m_fontSize) {
        m_drawnSize = ReadingSize(pixelScale, elementScale, screen);
        m_readingGeneration = s_readingGeneration;
        m_readingBoxW = screen.w;
        m_readingBoxH = screen.h;
        m_sizeAtReading = m_fontSize;
        m_dirty = true;
    }
    const float wanted = static_cast<float>(m_drawnSize) * pixelScale;
    Font& f = font(TextPixelSize(wanted, std::abs(elementScale - 1.0f) > 1e-3f));
    // Layout happens in the font's pixels; k maps them onto the screen (1 unless stretched).
    const float k = wanted > 0 ? wanted / static_cast<float>(f.pixelSize()) : 1.0f;
    const Rect2D box{screen.x, screen.y, screen.w / k, screen.h / k};
    FontLibrary& lib = FontLibrary::shared();
    const FontRegion region = m_region.value_or(lib.defaultRegion());
    if (m_dirty || f.pixelSize() != m_layoutPixelSize || box.w != m_layoutW || box.h != m_layoutH ||
        region != m_layoutRegion || lib.generation() != m_layoutGeneration) {
        TextLayoutSettings s;
        s.width = box.w;
        s.height = box.h;
        s.alignment = m_alignment;
        s.wrap = m_wrap;
        s.lineSpacing = m_lineSpacing;
        m_layout.build(f, m_text, s);
        m_dirty = false;
        m_layoutPixelSize = f.pixelSize();
        m_layoutW = box.w;
        m_layoutH = box.h;
        m_layoutRegion = region;
        m_layoutGeneration = lib.generation();
    }
    // Whole pixels keep the glyph bitmaps unfiltered, hence sharp.
    const float x = std::round(box.x), y = std::round(box.y);
    if (m_shadow) {
        const float dx = std::round(m_shadowOffset.x * pixelScale), dy = std::round(-m_shadowOffset.y * pixelScale);
        Color sc = *m_shadow;
        sc.a *= c.a;
        DrawTextLayout(ctx.device, f, m_layout, x + dx, y + dy, sc, k);
    }
    if (m_outline) {
        const float d = std::max(1.0f, std::round(m_outlineDistance * pixelScale));
        Color oc = *m_outline;
        oc.a *= c.a;
        static constexpr float kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (const auto& dir : kDirs) {
            DrawTextLayout(ctx.device, f, m_layout, x + std::round(dir[0] * d), y + std::round(dir[1] * d), oc, k);
        }
    }
    DrawTextLayout(ctx.device, f, m_layout, x, y, c, k);
}

}  // namespace engine
