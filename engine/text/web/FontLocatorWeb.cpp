// The browser build's fonts: no fontconfig, but the faces the page ships, subset at build
// time to the characters the game can show, in the asset bundle's fonts/ folder.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/FontLocator.h"

namespace engine {

namespace {
std::string g_lastWarning;

std::filesystem::path faceFile(const char* tag, FontWeight weight) {
    return Resources::assetRoot() / "fonts" /
           (std::string("NotoSansCJK") + tag + (weight == FontWeight::Bold ? "-Bold.otf" : "-Regular.otf"));
}
}  // namespace

FontFaceInfo FontLocator::find(const std::string& family, FontWeight weight, const char* /*lang*/) {
    static std::set<std::string> warned;
    FontFaceInfo info;
    std::error_code ec;
    // A face the page does not ship falls back to the Korean one, which covers every text.
    for (const char* tag : {"KR", "JP", "SC", "TC"}) {
        if (family != std::string("Noto Sans CJK ") + tag) continue;
        const auto file = faceFile(tag, weight);
        if (std::filesystem::is_regular_file(file, ec)) {
            info = {file.string(), 0, family, weight == FontWeight::Bold ? "Bold" : "Regular", true};
            return info;
        }
    }
    const auto fallback = faceFile("KR", weight);
    if (std::filesystem::is_regular_file(fallback, ec))
        info = {fallback.string(), 0, "Noto Sans CJK KR", weight == FontWeight::Bold ? "Bold" : "Regular", false};
    const std::string wanted = family + (weight == FontWeight::Bold ? " Bold" : "");
    g_lastWarning = info.file.empty() ? "font '" + wanted + "' is not in the page; text will not draw"
                                      : "font '" + wanted + "' is not in the page, using " + info.file;
    if (warned.insert(wanted).second) log::Warning("%s", g_lastWarning.c_str());
    return info;
}

std::string FontLocator::lastWarning() { return g_lastWarning; }

}  // namespace engine
