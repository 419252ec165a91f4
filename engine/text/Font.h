#pragma once
// One face of a font at one pixel size, with its glyph metrics and the glyphs
// it has put into the shared atlas. Fonts are owned by the FontLibrary.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/text/FontLocator.h"
#include "engine/text/GlyphAtlas.h"

struct _TTF_Font;

namespace engine {

struct GlyphInfo {
    float advance = 0.0f;
    // Bitmap placement relative to the pen at the top of the line, y down, in pixels.
    int bx = 0, by = 0, bw = 0, bh = 0;
    AtlasRegion region;       // page -1 for blank glyphs (space) or before rasterising
    bool rasterised = false;  // region is final (possibly blank)
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return m_pixelSize; }
    // False when no face could be opened at all: metrics are then estimates and nothing draws.
    bool valid() const { return m_font != nullptr; }
    float ascent() const { return m_ascent; }
    // Height of one line box (ascent + descent) and the distance between baselines.
    float height() const { return m_height; }
    float lineSkip() const { return m_lineSkip; }
    const FontFaceInfo& face() const { return m_face; }

    // Metrics only; cheap after the first call for a code point.
    const GlyphInfo& glyph(char32_t cp);
    // Metrics plus the bitmap in the atlas (rasterised on first use).
    const GlyphInfo& rasterisedGlyph(char32_t cp);
    bool hasGlyph(char32_t cp) const;

private:
    friend class FontLibrary;
    Font(const FontFaceInfo& face, int pixelSize, GlyphAtlas& atlas);
    GlyphInfo& entry(char32_t cp);
    // Without a face (valid() false) layouts still need widths: an estimate by script.
    float estimatedAdvance(char32_t cp) const {
        const float px = static_cast<float>(m_pixelSize);
        return std::round(px * (cp == U' ' ? 0.25f : cp < 0x1100 ? 0.55f : 1.0f));
    }
    // The face at this font's size: the desktop's sizes of one face share one opened face.
    ::_TTF_Font* sized() const;

    FontFaceInfo m_face;
    int m_pixelSize = 0;
    ::_TTF_Font* m_font = nullptr;
    GlyphAtlas& m_atlas;
    float m_ascent = 0, m_height = 0, m_lineSkip = 0;
    std::unordered_map<char32_t, GlyphInfo> m_glyphs;
};

// Process-wide cache of fonts by (region, weight, pixel size) and the glyph atlas
// they share. Works without a window: SDL_ttf needs no video subsystem.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static FontLibrary& shared();

    // Never null; an invalid Font (valid() false) when no face exists on the system.
    Font& get(FontRegion region, FontWeight weight, int pixelSize);
    // The face the game's language wants; labels without an explicit region use it.
    Font& get(FontWeight weight, int pixelSize) { return get(m_defaultRegion, weight, pixelSize); }

    // Starts as the region of Application::systemLanguage() (so --lang picks the face);
    // FollowSystemLanguage re-reads it after a language change.
    FontRegion defaultRegion() const { return m_defaultRegion; }
    void setDefaultRegion(FontRegion r);
    void FollowSystemLanguage();
    // Bumped when the default region changes, so cached layouts know to redo themselves.
    std::uint32_t generation() const { return m_generation; }

    // Looks again for every face that was missing (a fallback stood in), as when the page has
    // since fetched it; the fonts made from the fallback go and cached layouts redo themselves.
    // Their glyphs stay in the atlas, unused, as the atlas never frees a cell.
    void refreshMissingFaces();

    GlyphAtlas& atlas() { return m_atlas; }
    std::size_t fontCount() const { return m_fonts.size(); }
    const FontFaceInfo& faceFor(FontRegion region, FontWeight weight);

private:
    static std::uint64_t key(FontRegion r, FontWeight w, int px) {
        return (static_cast<std::uint64_t>(r) << 40) | (static_cast<std::uint64_t>(w) << 32) |
               static_cast<std::uint32_t>(px);
    }
    bool m_ttfReady = false;
    FontRegion m_defaultRegion = FontRegion::Korean;
    std::uint32_t m_generation = 1;
    GlyphAtlas m_atlas;
    std::unordered_map<std::uint64_t, FontFaceInfo> m_faces;
    std::unordered_map<std::uint64_t, std::unique_ptr<Font>> m_fonts;
};

}  // namespace engine
