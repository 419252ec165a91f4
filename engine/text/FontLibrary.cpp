// The font cache itself, the same in every build; opening the font engine (the constructor and
// destructor) belongs to the rasteriser's own file (Font.cpp, web/FontWeb.cpp).
#include <algorithm>
#include <memory>

#include "engine/app/StartupTimes.h"
#include "engine/app/SystemLanguage.h"
#include "engine/text/Font.h"

namespace engine {

FontLibrary& FontLibrary::shared() {
    // Built on the first call, so fonts and atlas cost nothing until text is needed, and destroyed
    // at exit.
    static FontLibrary library;
    return library;
}

void FontLibrary::FollowSystemLanguage() {
    setDefaultRegion(RegionForLanguage(CurrentSystemLanguage()));
}

void FontLibrary::setDefaultRegion(FontRegion r) {
    // Setting the same region again leaves the generation alone, so cached layouts are not redone
    // for nothing.
    if (r == m_defaultRegion) return;
    m_defaultRegion = r;
    ++m_generation;
}

const FontFaceInfo& FontLibrary::faceFor(FontRegion region, FontWeight weight) {
    // The face does not depend on size, so 0 fills the size part of the key and one lookup serves
    // every size, an empty result included.
    const std::uint64_t k = key(region, weight, 0);
    auto it = m_faces.find(k);
    if (it == m_faces.end()) it = m_faces.emplace(k, FontLocator::find(region, weight)).first;
    return it->second;
}

void FontLibrary::refreshMissingFaces() {
    bool changed = false;
    for (auto it = m_faces.begin(); it != m_faces.end();) {
        if (it->second.exact) {
            ++it;
            continue;
        }
        // A font's key is its face's key with the pixel size in the low 32 bits.
        const std::uint64_t face = it->first >> 32;
        std::erase_if(m_fonts, [face](const auto& font) { return font.first >> 32 == face; });
        it = m_faces.erase(it);
        changed = true;
    }
    if (changed) ++m_generation;
}

Font& FontLibrary::get(FontRegion region, FontWeight weight, int pixelSize) {
    // Clamped before the key is made: 0 and -5 both share the 1 px font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::uint64_t k = key(region, weight, pixelSize);
    auto it = m_fonts.find(k);
    if (it != m_fonts.end()) return *it->second;
    const double began = startup::SinceProcessStart();
    FontFaceInfo face = m_ttfReady ? faceFor(region, weight) : FontFaceInfo{};
    std::unique_ptr<Font> font(new Font(face, pixelSize, m_atlas));
    startup::Add("fonts", startup::SinceProcessStart() - began);
    // The map holds pointers, so a returned reference survives later insertions and rehashing.
    return *m_fonts.emplace(k, std::move(font)).first->second;
}

}  // namespace engine
