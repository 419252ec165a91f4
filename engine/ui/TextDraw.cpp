#include "engine/ui/TextDraw.h"

#include <memory>
#include <vector>

#include "engine/ui/DeviceTexture.h"

namespace engine {

namespace {

// Lives as long as the process: torn down at exit it could outlive the device it points into.
std::vector<std::unique_ptr<DeviceTexture>>& mirrors() {
    static auto* m = new std::vector<std::unique_ptr<DeviceTexture>>();
    return *m;
}

}  // namespace

TextureHandle GlyphPageTexture(int page) {
    GlyphAtlas& atlas = FontLibrary::shared().atlas();
    if (page < 0 || page >= atlas.pageCount()) return {};
    auto& m = mirrors();
    while (static_cast<int>(m.size()) <= page) m.push_back(std::make_unique<DeviceTexture>());
    const GlyphAtlas::Page& p = atlas.page(page);
    const TextureHandle h = m[static_cast<std::size_t>(page)]->get(GlyphAtlas::kPageSize, GlyphAtlas::kPageSize,
                                                                   p.rgba.data(), p.version, p.dirtyY0, p.dirtyY1);
    // Comes after get has been handed the dirty rows; cleared sooner, they could not tell it what
    // to upload.
    atlas.markClean(page);
    return h;
}

void DrawTextLayout(RenderDevice& device, Font& font, const TextLayout& layout, float x, float y, const Color& color,
                    float scale) {
    if (!font.valid() || layout.glyphs().empty() || color.a <= 0.0f) return;
    // Rasterise first so every page is complete before its texture is synced once.
    int lastPage = -1;
    for (const PlacedGlyph& g : layout.glyphs()) lastPage = std::max(lastPage, font.rasterisedGlyph(g.cp).region.page);
    // Kept from call to call: every label draws every frame, and a fresh list each time
    // was most of what a menu frame allocated. Drawing happens on one thread.
    static std::vector<TextureHandle> pages;
    pages.clear();
    for (int i = 0; i <= lastPage; ++i) pages.push_back(GlyphPageTexture(i));
    constexpr float inv = 1.0f / static_cast<float>(GlyphAtlas::kPageSize);
    for (const PlacedGlyph& g : layout.glyphs()) {
        const GlyphInfo& info = font.rasterisedGlyph(g.cp);
        if (info.region.page < 0 || info.bw <= 0) continue;
        const Rect2D rect{x + (g.x + static_cast<float>(info.bx)) * scale, y + (g.y + static_cast<float>(info.by)) * scale,
                          static_cast<float>(info.bw) * scale, static_cast<float>(info.bh) * scale};
        const Rect2D uv{info.region.x * inv, info.region.y * inv, info.region.w * inv, info.region.h * inv};
        device.DrawQuad2D(rect, uv, pages[static_cast<std::size_t>(info.region.page)], color);
    }
}

}  // namespace engine
