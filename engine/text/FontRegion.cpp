// Which regional face a language takes and what the CJK collection calls it: the same in every
// build, whoever then finds the file (fontconfig on the desktop, the page's own fonts folder).
#include <string>

#include "engine/app/SystemLanguage.h"
#include "engine/text/FontLocator.h"

namespace engine {

FontRegion RegionForLanguage(SystemLanguage language) {
    using L = SystemLanguage;
    switch (language) {
        case L::Japanese: return FontRegion::Japanese;
        case L::ChineseSimplified: return FontRegion::SimplifiedChinese;
        case L::ChineseTraditional: return FontRegion::TraditionalChinese;
        default: return FontRegion::Korean;
    }
}

std::string FontLocator::familyFor(FontRegion region) {
    switch (region) {
        case FontRegion::Korean: return "Noto Sans CJK KR";
        case FontRegion::Japanese: return "Noto Sans CJK JP";
        case FontRegion::SimplifiedChinese: return "Noto Sans CJK SC";
        case FontRegion::TraditionalChinese: return "Noto Sans CJK TC";
    }
    return "Noto Sans CJK KR";
}

const char* FontLocator::languageTag(FontRegion region) {
    switch (region) {
        case FontRegion::Korean: return "ko";
        case FontRegion::Japanese: return "ja";
        case FontRegion::SimplifiedChinese: return "zh-cn";
        case FontRegion::TraditionalChinese: return "zh-tw";
    }
    return "ko";
}

FontFaceInfo FontLocator::find(FontRegion region, FontWeight weight) {
    return find(familyFor(region), weight, languageTag(region));
}

}  // namespace engine
