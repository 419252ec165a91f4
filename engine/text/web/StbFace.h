#pragma once
// One face of an OpenType (TrueType or CFF outlines) font file, read and rasterised by
// stb_truetype: the browser build's text, where no FreeType exists. Sizes are pixels per em,
// as the desktop's font engine takes them, so both builds lay text out alike.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace engine::web {

class StbFace {
  public:
    // Null when the file cannot be read or holds no face `index`.
    static std::unique_ptr<StbFace> Open(const std::string& file, int index);
    ~StbFace();
    StbFace(const StbFace&) = delete;
    StbFace& operator=(const StbFace&) = delete;

    struct LineMetrics {
        float ascent = 0, height = 0, lineSkip = 0;
    };
    LineMetrics lineMetrics(int pixelSize) const;

    bool has(char32_t cp) const;
    float advance(char32_t cp, int pixelSize) const;

    // The inked cells of one glyph as alpha coverage, placed relative to the pen at the top of
    // the line (y down). Empty (w == 0) for blank glyphs such as a space.
    struct Bitmap {
        int x = 0, y = 0, w = 0, h = 0;
        std::vector<std::uint8_t> alpha;
    };
    Bitmap rasterise(char32_t cp, int pixelSize) const;

  private:
    StbFace() = default;
    float scale(int pixelSize) const;

    std::vector<unsigned char> m_data;
    std::unique_ptr<stbtt_fontinfo> m_info;
    int m_ascent = 0, m_descent = 0, m_lineGap = 0;  // font units
};

}  // namespace engine::web
