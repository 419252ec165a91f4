#pragma once
// A text label. The font is the CJK face of the game's language (FontLibrary's default region)
// unless the label names a region, rasterised at its on-screen pixel size so it stays sharp at
// any window size. The layout is redone only when the text, size, box or language changes.

#include <optional>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The font size a label is rasterised at for `wanted` screen pixels: exact for labels drawn at
// their own scale, in a few steps for scaled ones (drawn stretched to the exact size).
int TextPixelSize(float wanted, bool scaled);

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    int fontSize() const { return m_fontSize; }  // canvas units
    void SetFontSize(int size) { m_fontSize = size; }
    FontWeight fontWeight() const { return m_weight; }
    void SetFontWeight(FontWeight w) { m_weight = w; }
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    // On: lines break to fit the rect's width. Off: lines run past the rect.
    bool wrap() const { return m_wrap; }
    void SetWrap(bool on) { m_wrap = on; }
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s) { m_lineSpacing = s; }
    // Forces one regional face (a language menu showing each language in its own forms).
    void SetRegion(std::optional<FontRegion> r) { m_region = r; }

    // Optional effects drawn under the glyphs: a 1-2 unit outline and a drop shadow.
    void SetOutline(std::optional<Color> c, float distance = 2.0f) { m_outline = c, m_outlineDistance = distance; }
    const std::optional<Color>& outline() const { return m_outline; }
    float outlineDistance() const { return m_outlineDistance; }
    void SetShadow(std::optional<Color> c, Vector2 offset = {2.0f, -2.0f}) { m_shadow = c, m_shadowOffset = offset; }

    // Size the text wants in canvas units, unwrapped (for sizing boxes to their text).
    Vector2 preferredSize() const;
    // Lines after the last layout (0 before the first draw).
    int lineCount() const { return m_layout.lineCount(); }

    void Draw(const UIDrawContext& ctx) override;

    // The player's text size, 1 to 2: every label is drawn up to this much larger, as far as its
    // box allows (never smaller than its own size, and never spilling out of the box, so a
    // larger size cannot make words clip or run into each other).
    static float readingScale() { return s_readingScale; }
    static void SetReadingScale(float scale);
    // The size this label is drawn at now, in canvas units (after the last draw).
    int drawnFontSize() const { return m_drawnSize > 0 ? m_drawnSize : m_fontSize; }

private:
    int ReadingSize(float pixelScale, float elementScale, const Rect2D& screen) const;
    static inline float s_readingScale = 1.0f;
    static inline std::uint32_t s_readingGeneration = 0;
    int m_drawnSize = 0;
    std::uint32_t m_readingGeneration = ~0u;
    float m_readingBoxW = -1, m_readingBoxH = -1;  // a box that only grows taller can take more rows
    int m_sizeAtReading = 0;
    Font& font(int pixelSize) const;
    std::string m_text;
    int m_fontSize = 28;
    FontWeight m_weight = FontWeight::Regular;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wrap = true;
    float m_lineSpacing = 1.0f;
    std::optional<FontRegion> m_region;
    std::optional<Color> m_outline;
    float m_outlineDistance = 2.0f;
    std::optional<Color> m_shadow;
    Vector2 m_shadowOffset{2.0f, -2.0f};

    // Cache key of the last layout.
    TextLayout m_layout;
    bool m_dirty = true;
    int m_layoutPixelSize = 0;
    float m_layoutW = -1, m_layoutH = -1;
    std::uint32_t m_layoutGeneration = 0;
    FontRegion m_layoutRegion = FontRegion::Korean;
};

}  // namespace engine
