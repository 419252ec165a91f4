#include "engine/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include "engine/app/SystemLanguage.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace engine {

namespace {

struct LocatorState {
    std::mutex mutex;
    std::set<std::string> warned;
    std::string lastWarning;
    bool initialised = false;
};

LocatorState& state() {
    static LocatorState s;
    return s;
}

std::string patternString(FcPattern* p, const char* object) {
    FcChar8* value = nullptr;
    // The string belongs to the pattern, so it is copied out before the pattern is destroyed.
    if (FcPatternGetString(p, object, 0, &value) == FcResultMatch && value) {
        return reinterpret_cast<const char*>(value);
    }
    return {};
}

bool familyMatches(FcPattern* p, const std::string& family) {
    FcChar8* value = nullptr;
    // A face can carry several family names, for instance one per language, so each is tried until
    // the index runs out.
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    }
    return false;
}

}  // namespace

FontFaceInfo FontLocator::find(const std::string& family, FontWeight weight, const char* lang) {
    LocatorState& s = state();
    std::lock_guard lock(s.mutex);
    FontFaceInfo info;
    if (!s.initialised) {
        if (!FcInit()) return info;
        s.initialised = true;
        // Hand fontconfig's caches back at exit so leak checks see only our own leaks.
        std::atexit([] { FcFini(); });
    }

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    if (lang) {
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        FcLangSetDestroy(langs);
    }
    // Only scalable outlines: bitmap fonts cannot be rasterised at UI sizes.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match && result == FcResultMatch) {
        info.file = patternString(match, FC_FILE);
        FcPatternGetInteger(match, FC_INDEX, 0, &info.index);
        info.family = patternString(match, FC_FAMILY);
        info.style = patternString(match, FC_STYLE);
        info.exact = familyMatches(match, family);
        int gotWeight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &gotWeight);
        if (weight == FontWeight::Bold && gotWeight < FC_WEIGHT_DEMIBOLD) info.exact = false;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);

    if (!info.exact) {
        const std::string wanted = family + (weight == FontWeight::Bold ? " Bold" : "");
        std::string message = info.file.empty()
                                  ? "font '" + wanted + "' not found and no fallback face exists; text will not draw"
                                  : "font '" + wanted + "' not found, using '" + info.family + " " + info.style +
                                        "' (" + info.file + ")";
        s.lastWarning = message;
        if (s.warned.insert(wanted).second) log::Warning("%s", message.c_str());
    }
    return info;
}

std::string FontLocator::lastWarning() {
    LocatorState& s = state();
    std::lock_guard lock(s.mutex);
    return s.lastWarning;
}

}  // namespace engine
