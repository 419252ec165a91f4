#pragma once
// Finds font files through fontconfig. The CJK collection ships one face per
// region in a single .ttc; asking for the region's family picks the face whose
// Han characters take that region's forms.

#include <string>

#include "engine/app/SystemLanguage.h"

namespace engine {

// Which regional face of the CJK collection to use. Latin and kana/hangul are
// the same in every face; Han characters differ.
enum class FontRegion { Korean, Japanese, SimplifiedChinese, TraditionalChinese };

enum class FontWeight { Regular, Bold };

// The face for the player's language: Japanese and Chinese take their own Han forms; Korean,
// English and anything else use the Korean face (the game's home language).
FontRegion RegionForLanguage(SystemLanguage language);

struct FontFaceInfo {
    std::string file;     // path of the font file; empty when fontconfig found nothing at all
    int index = 0;        // face index inside a collection (.ttc)
    std::string family;   // family of the face actually found
    std::string style;
    bool exact = false;   // the requested family was found (else this is the best fallback)
};

class FontLocator {
public:
    // Family names of the CJK collection: "Noto Sans CJK KR", "... JP", "... SC", "... TC".
    static std::string familyFor(FontRegion region);
    // fontconfig language tag used to steer fallbacks toward a face that covers the region.
    static const char* languageTag(FontRegion region);

    // Looks up family + weight. When the family is missing, returns fontconfig's best
    // match for the language and prints one warning line to stderr (once per request).
    static FontFaceInfo find(const std::string& family, FontWeight weight, const char* lang = nullptr);
    static FontFaceInfo find(FontRegion region, FontWeight weight);

    // The last warning printed (empty if none); lets a caller or test see what went wrong.
    static std::string lastWarning();
};

}  // namespace engine
