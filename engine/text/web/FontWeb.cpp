// Font and FontLibrary of the browser build: the same glyph cache and atlas as the desktop's,
// with stb_truetype in place of SDL_ttf (see StbFace.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/app/SystemLanguage.h"
#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/web/StbFace.h"

// Font.h names the desktop engine's face type; here it is our stb face.
struct _TTF_Font {
    std::unique_ptr<engine::web::StbFace> face;
};

namespace engine {

Font::Font(const FontFaceInfo& face, int pixelSize, GlyphAtlas& atlas)
    : m_face(face), m_pixelSize(pixelSize), m_atlas(atlas) {
    if (!face.file.empty()) {
        if (auto opened = web::StbFace::Open(face.file, face.index)) {
            m_font = new _TTF_Font{std::move(opened)};
        } else {
            log::Warning("cannot open font %s#%d", face.file.c_str(), face.index);
        }
    }
    if (m_font) {
        const auto m = m_font->face->lineMetrics(pixelSize);
        m_ascent = m.ascent;
        m_height = m.height;
        m_lineSkip = m.lineSkip;
    } else {
        // Rough proportions of a sans face, so layout stays sensible without fonts.
        m_ascent = std::round(pixelSize * 0.88f);
        m_height = std::round(pixelSize * 1.16f);
        m_lineSkip = m_height;
    }
}

Font::~Font() { delete m_font; }

bool Font::hasGlyph(char32_t cp) const { return m_font && m_font->face->has(cp); }

const GlyphInfo& Font::glyph(char32_t cp) { return entry(cp); }

GlyphInfo& Font::entry(char32_t cp) {
    auto it = m_glyphs.find(cp);
    if (it != m_glyphs.end()) return it->second;
    GlyphInfo g;
    if (m_font) {
        g.advance = m_font->face->advance(cp, m_pixelSize);
    } else {
        g.advance = estimatedAdvance(cp);
    }
    return m_glyphs.emplace(cp, g).first->second;
}

const GlyphInfo& Font::rasterisedGlyph(char32_t cp) {
    GlyphInfo& g = entry(cp);
    if (g.rasterised) return g;
    g.rasterised = true;
    if (!m_font) return g;
    const web::StbFace::Bitmap b = m_font->face->rasterise(cp, m_pixelSize);
    if (b.w <= 0 || b.h <= 0) return g;
    g.bx = b.x;
    g.by = b.y;
    g.bw = b.w;
    g.bh = b.h;
    g.region = m_atlas.allocate(b.w, b.h);
    m_atlas.writeAlpha(g.region, b.alpha.data(), b.w);
    return g;
}

FontLibrary::FontLibrary() {
    m_defaultRegion = RegionForLanguage(CurrentSystemLanguage());
    m_ttfReady = true;  // stb needs no start-up
}

FontLibrary::~FontLibrary() { m_fonts.clear(); }

}  // namespace engine
