// The browser build's fonts: no fontconfig, but the faces the page ships, subset at build
// time to the characters the game can show, in the asset folder's fonts/. The page puts only
// the start language's face there; a face the game asks for later is fetched on request.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/FontLocator.h"

namespace engine {

namespace {
std::string g_lastWarning;
// The faces the page can send; the Traditional Chinese one is not among them.
constexpr const char* kShippedTags[] = {"KR", "JP", "SC"};

std::filesystem::path faceFile(const char* tag, FontWeight weight) {
    return Resources::assetRoot() / "fonts" /
           (std::string("NotoSansCJK") + tag + (weight == FontWeight::Bold ? "-Bold.otf" : "-Regular.otf"));
}

const char* styleOf(FontWeight weight) {
    return weight == FontWeight::Bold ? "Bold" : "Regular";
}

bool present(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// The page (web/fonts.mjs) fetches the face into the folder and calls tl_fonts_arrived; a
// program without a page (the tests under node) has no one to ask.
void askThePage(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    EM_ASM({ if (Module.tlWantFont) Module.tlWantFont(UTF8ToString($0)); }, name.c_str());
}

// Until the wanted face arrives, any face the page sent draws the text: the Korean one covers
// every text of the game, and so do the others (the faces differ in their Han forms only).
FontFaceInfo fallbackFace(FontWeight weight) {
    for (const char* tag : kShippedTags) {
        const auto file = faceFile(tag, weight);
        if (present(file))
            return {file.string(), 0, std::string("Noto Sans CJK ") + tag, styleOf(weight), false};
    }
    return {};
}
}  // namespace

FontFaceInfo FontLocator::find(const std::string& family, FontWeight weight, const char* /*lang*/) {
    static std::set<std::string> warned;
    for (const char* tag : kShippedTags) {
        if (family != std::string("Noto Sans CJK ") + tag) continue;
        const auto file = faceFile(tag, weight);
        if (present(file)) return {file.string(), 0, family, styleOf(weight), true};
        askThePage(file);
    }
    const FontFaceInfo info = fallbackFace(weight);
    const std::string wanted = family + (weight == FontWeight::Bold ? " Bold" : "");
    g_lastWarning = info.file.empty() ? "font '" + wanted + "' is not in the page; text will not draw"
                                      : "font '" + wanted + "' is not in the page, using " + info.file;
    if (warned.insert(wanted).second) log::Warning("%s", g_lastWarning.c_str());
    return info;
}

std::string FontLocator::lastWarning() { return g_lastWarning; }

}  // namespace engine

// The page calls this once a face it was asked for is in the folder.
extern "C" EMSCRIPTEN_KEEPALIVE void tl_fonts_arrived() {
    engine::FontLibrary::shared().refreshMissingFaces();
}
