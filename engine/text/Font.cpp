#include "engine/text/Font.h"

#include <SDL2/SDL_ttf.h>

#include "engine/app/SystemLanguage.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace engine {

namespace {
// One opened face, shared by the fonts of every size cut from it: opening a large collection
// costs about a millisecond each time, changing the size of an open one next to nothing.
struct OpenFace {
    ::_TTF_Font* font = nullptr;
    // Must change together with every TTF_SetFontSize call, or sized() would skip a resize that is
    // needed.
    int size = 0;   // the size the face is set to now
    int users = 0;
};
// Map elements do not move when others are added, so references to an OpenFace hold until that
// face is erased.
std::map<std::pair<std::string, int>, OpenFace>& OpenFaces() {
    static std::map<std::pair<std::string, int>, OpenFace> faces;
    return faces;
}
OpenFace* FaceOf(const ::_TTF_Font* font) {
    for (auto& [key, open] : OpenFaces())
        if (open.font == font) return &open;
    return nullptr;
}
}  // namespace

::_TTF_Font* Font::sized() const {
    if (!m_font) return nullptr;
    OpenFace* open = FaceOf(m_font);
    // With 16 and 24 pixel fonts on one face, the 16 one finds size 24 after the other's turn and
    // sets it back.
    if (open && open->size != m_pixelSize) {
        TTF_SetFontSize(m_font, m_pixelSize);
        open->size = m_pixelSize;
    }
    return m_font;
}

Font::Font(const FontFaceInfo& face, int pixelSize, GlyphAtlas& atlas)
    : m_face(face), m_pixelSize(pixelSize), m_atlas(atlas) {
    if (!face.file.empty()) {
        OpenFace& open = OpenFaces()[{face.file, face.index}];
        if (!open.font) {
            open.font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
            if (open.font) {
                TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
                open.size = pixelSize;
            } else {
                log::Warning("cannot open font %s#%d: %s", face.file.c_str(), face.index, TTF_GetError());
            }
        }
        m_font = open.font;
        if (m_font) ++open.users;
    }
    if (::_TTF_Font* f = sized()) {
        m_ascent = static_cast<float>(TTF_FontAscent(f));
        m_height = static_cast<float>(TTF_FontHeight(f));
        m_lineSkip = static_cast<float>(TTF_FontLineSkip(f));
    } else {
        // Rough proportions of a sans face, so layout stays sensible without fonts.
        m_ascent = std::round(pixelSize * 0.88f);
        m_height = std::round(pixelSize * 1.16f);
        m_lineSkip = m_height;
    }
}

Font::~Font() {
    if (!m_font) return;
    auto& faces = OpenFaces();
    for (auto it = faces.begin(); it != faces.end(); ++it) {
        if (it->second.font != m_font) continue;
        // The last user closes the face. Erasing invalidates the iterator, so the loop must not go
        // on afterwards.
        if (--it->second.users == 0) {
            TTF_CloseFont(m_font);
            faces.erase(it);
        }
        return;
    }
}

bool Font::hasGlyph(char32_t cp) const {
    // Whether a face has a glyph does not depend on size, so sized() is not needed.
    return m_font && TTF_GlyphIsProvided32(m_font, static_cast<Uint32>(cp)) != 0;
}

const GlyphInfo& Font::glyph(char32_t cp) { return entry(cp); }

// The advance is estimated only when there is no face; if an open face gives no metrics, the
// defaults are cached.
GlyphInfo& Font::entry(char32_t cp) {
    auto it = m_glyphs.find(cp);
    if (it != m_glyphs.end()) return it->second;
    GlyphInfo g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    ::_TTF_Font* f = sized();
    if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = static_cast<float>(advance);
    } else if (!f) {
        g.advance = estimatedAdvance(cp);
    }
    return m_glyphs.emplace(cp, g).first->second;
}

const GlyphInfo& Font::rasterisedGlyph(char32_t cp) {
    GlyphInfo& g = entry(cp);
    if (g.rasterised) return g;
    // Set before the work, so a glyph that fails or is blank is not tried again on each request.
    g.rasterised = true;
    ::_TTF_Font* f = sized();
    if (!f) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    // The surface spans the whole line box and starts at pen + min(0, minx); keep
    // only the inked cells so the atlas holds no empty margins.
    int left = s->w, right = -1, top = s->h, bottom = -1;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // The scan reads whole 32-bit pixels; with any other format the box stays empty and nothing is
    // stored.
    const bool argb = s->format->BytesPerPixel == 4;
    if (argb) {
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                if ((row[x] & s->format->Amask) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // The box starts inside out, so a glyph with no ink, such as a space, fails this test and
    // takes no atlas room.
    if (right >= left && bottom >= top) {
        g.bw = right - left + 1;
        g.bh = bottom - top + 1;
        // With minx = -2 and ink from column 0 this is -2; with minx = 3 the surface starts at the
        // pen, so ink from column 3 gives 3.
        g.bx = std::min(0, minx) + left;
        g.by = top;
        std::vector<Uint8> alpha(static_cast<std::size_t>(g.bw) * g.bh);
        for (int y = 0; y < g.bh; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + (top + y) * s->pitch);
            for (int x = 0; x < g.bw; ++x) {
                // The text is rendered white, so alpha alone carries the coverage.
                alpha[static_cast<std::size_t>(y) * g.bw + x] =
                    static_cast<Uint8>((row[left + x] & s->format->Amask) >> s->format->Ashift);
            }
        }
        g.region = m_atlas.allocate(g.bw, g.bh);
        m_atlas.writeAlpha(g.region, alpha.data(), g.bw);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
}

FontLibrary::FontLibrary() {
    m_defaultRegion = RegionForLanguage(CurrentSystemLanguage());
    m_ttfReady = TTF_Init() == 0;
    if (!m_ttfReady) log::Warning("font engine failed to start: %s", TTF_GetError());
    // Made before the library is done, so the shared library's fonts, freed at exit, still
    // find their opened faces.
    OpenFaces();
}

FontLibrary::~FontLibrary() {
    // Destroying a font may close its face, which has to happen while SDL_ttf is still running.
    m_fonts.clear();
    if (m_ttfReady) TTF_Quit();
}

}  // namespace engine
