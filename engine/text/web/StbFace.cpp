#include "engine/text/web/StbFace.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine::web {

std::unique_ptr<StbFace> StbFace::Open(const std::string& file, int index) {
    // In one read: a byte-by-byte copy of a font of several megabytes held the page's main
    // thread for tens of milliseconds.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff size = in.tellg();
    if (size <= 0) return nullptr;
    std::unique_ptr<StbFace> face(new StbFace());
    face->m_data.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(face->m_data.data()), size)) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(face->m_data.data(), index);
    if (offset < 0) return nullptr;
    face->m_info = std::make_unique<stbtt_fontinfo>();
    if (!stbtt_InitFont(face->m_info.get(), face->m_data.data(), offset)) return nullptr;
    stbtt_GetFontVMetrics(face->m_info.get(), &face->m_ascent, &face->m_descent, &face->m_lineGap);
    return face;
}

// Defaulted here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only forward-declares that type.
StbFace::~StbFace() = default;

float StbFace::scale(int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(m_info.get(), static_cast<float>(pixelSize));
}

StbFace::LineMetrics StbFace::lineMetrics(int pixelSize) const {
    const float s = scale(pixelSize);
    LineMetrics m;
    // Whole pixels, rounded outward as the desktop's engine does, so labels keep their sizes.
    m.ascent = std::ceil(static_cast<float>(m_ascent) * s);
    const float descent = std::ceil(static_cast<float>(-m_descent) * s);
    m.height = m.ascent + descent;
    // The skip is at least the height, so lines do not overlap. With ascent 900, descent -200, no
    // gap and a scale of 0.016, the height is 15 + 4 = 19 while the rounded sum is 18, so 19 is
    // used.
    m.lineSkip = std::max(m.height, std::round(static_cast<float>(m_ascent - m_descent + m_lineGap) * s));
    return m;
}

bool StbFace::has(char32_t cp) const { return stbtt_FindGlyphIndex(m_info.get(), static_cast<int>(cp)) != 0; }

float StbFace::advance(char32_t cp, int pixelSize) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(m_info.get(), static_cast<int>(cp), &adv, &lsb);
    // A rounded advance keeps a pen that starts on a whole pixel on whole pixels.
    return std::round(static_cast<float>(adv) * scale(pixelSize));
}

StbFace::Bitmap StbFace::rasterise(char32_t cp, int pixelSize) const {
    Bitmap b;
    const float s = scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(m_info.get(), static_cast<int>(cp), s, s, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return b;
    b.w = x1 - x0;
    b.h = y1 - y0;
    b.alpha.assign(static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h), 0);
    stbtt_MakeCodepointBitmap(m_info.get(), b.alpha.data(), b.w, b.h, b.w, s, s, static_cast<int>(cp));
    b.x = x0;
    // stb places the box against the baseline; the game's glyphs hang from the line's top.
    b.y = static_cast<int>(lineMetrics(pixelSize).ascent) + y0;
    return b;
}

}  // namespace engine::web
