#pragma once
// CPU side of the glyph cache: pages of RGBA8 pixels (white, coverage in alpha,
// so a tint colours the text) packed in shelves. The UI renderer mirrors each
// page into a texture and re-uploads it when its version changes.

#include <cstdint>
#include <vector>

namespace engine {

struct AtlasRegion {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    struct Page {
        std::vector<std::uint8_t> rgba;  // kPageSize * kPageSize * 4
        std::uint32_t version = 0;       // bumped at every change of the pixels
        // Rows changed since the mirror last took them (y1 exclusive; empty when y1 <= y0).
        int dirtyY0 = 0, dirtyY1 = 0;
        int shelfY = 0, shelfH = 0, cursorX = 0;
    };

    // Reserves a w x h cell (plus a transparent gutter so bilinear sampling never
    // bleeds a neighbour in). Opens a new page when the current one is full.
    AtlasRegion allocate(int w, int h);
    // Copies alpha coverage (one byte per pixel, `pitch` bytes per row) into the region.
    void writeAlpha(const AtlasRegion& r, const std::uint8_t* alpha, int pitch);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const Page& page(int i) const { return m_pages[static_cast<std::size_t>(i)]; }
    // Clears a page's dirty rows once they have been uploaded.
    void markClean(int i) { m_pages[static_cast<std::size_t>(i)].dirtyY0 = m_pages[static_cast<std::size_t>(i)].dirtyY1 = 0; }
    void clear() { m_pages.clear(); }

private:
    static constexpr int kGutter = 1;
    Page& newPage();
    std::vector<Page> m_pages;
};

}  // namespace engine
