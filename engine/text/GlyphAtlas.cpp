/*
 * Packs glyph bitmaps into fixed-size pages, left to right along shelves that stack downwards. A
 * caller first reserves a region and then writes coverage into it, which widens the page's dirty
 * rows and bumps its version. Only the last page takes new cells; space left on earlier ones is
 * not revisited.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace engine {

GlyphAtlas::Page& GlyphAtlas::newPage() {
    Page& p = m_pages.emplace_back();
    p.rgba.assign(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
    // White texels with zero alpha: filtering at glyph edges then fades alpha only.
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = 255;
    p.shelfY = kGutter;
    p.cursorX = kGutter;
    return p;
}

AtlasRegion GlyphAtlas::allocate(int w, int h) {
    AtlasRegion r;
    // An oversized cell is cut to 1022 pixels, which with both gutters exactly fills an empty
    // page, so a new page can hold any request.
    w = std::clamp(w, 0, kPageSize - 2 * kGutter);
    h = std::clamp(h, 0, kPageSize - 2 * kGutter);
    if (m_pages.empty()) newPage();
    Page* p = &m_pages.back();
    // With the cursor at 1000, a 30-pixel cell needs 1031 and moves to the next shelf.
    if (p->cursorX + w + kGutter > kPageSize) {  // next shelf
        p->shelfY += p->shelfH + kGutter;
        p->shelfH = 0;
        p->cursorX = kGutter;
    }
    if (p->shelfY + h + kGutter > kPageSize) {
        p = &newPage();
    }
    r.page = static_cast<int>(m_pages.size()) - 1;
    r.x = p->cursorX;
    r.y = p->shelfY;
    r.w = w;
    r.h = h;
    p->cursorX += w + kGutter;
    p->shelfH = std::max(p->shelfH, h);
    return r;
}

void GlyphAtlas::writeAlpha(const AtlasRegion& r, const std::uint8_t* alpha, int pitch) {
    if (r.page < 0 || r.page >= pageCount()) return;
    Page& p = m_pages[static_cast<std::size_t>(r.page)];
    for (int y = 0; y < r.h; ++y) {
        std::uint8_t* row = p.rgba.data() + (static_cast<std::size_t>(r.y + y) * kPageSize + r.x) * 4;
        const std::uint8_t* src = alpha + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < r.w; ++x) row[x * 4 + 3] = src[x];
    }
    if (r.h > 0) {
        // An empty range starts afresh at this region; taking the minimum with its old 0 would
        // mark everything from the top.
        p.dirtyY0 = p.dirtyY1 > p.dirtyY0 ? std::min(p.dirtyY0, r.y) : r.y;
        p.dirtyY1 = std::max(p.dirtyY1, r.y + r.h);
    }
    ++p.version;
}

}  // namespace engine
