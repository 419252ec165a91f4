#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/FontLocator.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/app/Application.h"

using namespace engine;

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    struct Case {
        const char* name;
        std::string in;
        std::u32string want;
    };
    // A malformed sequence becomes one replacement character, not one per byte, and a valid byte
    // that cuts it short is kept: E3 81 followed by A gives U+FFFD and A. ED A0 80 would be the
    // surrogate U+D800, and F4 90 80 80 would be U+110000, just past the last code point.
    const Case cases[] = {
        {"ascii", "Go!", U"Go!"},
        {"hangul", "\xEC\x8B\x9C\xEC\x9E\x91", U"시작"},
        {"four-byte", "\xF0\x9F\x8F\x81", U"\U0001F3C1"},
        {"stray continuation", "a\x80" "b", U"a\uFFFDb"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"truncated then ascii", "\xE3\x81" "A", U"\uFFFDA"},
        {"truncated at end", "x\xF0\x9F", U"x\uFFFD"},
        {"beyond unicode", "\xF4\x90\x80\x80", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> out;
        decodeUtf8(c.in, out);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), c.want) << c.name;
    }
    std::string round;
    // The way back, with characters that take one, two, three and four bytes.
    for (char32_t cp : std::u32string(U"A é 시 🏁")) appendUtf8(round, cp);
    EXPECT_EQ(round, "A \xC3\xA9 \xEC\x8B\x9C \xF0\x9F\x8F\x81");
}

TEST(FontLocator, PicksTheRegionalFaceOfTheCollection) {
    const struct {
        FontRegion region;
        const char* family;
    } cases[] = {
        {FontRegion::Korean, "Noto Sans CJK KR"},
        {FontRegion::Japanese, "Noto Sans CJK JP"},
        {FontRegion::SimplifiedChinese, "Noto Sans CJK SC"},
    };
    std::vector<int> indices;
    std::string file;
    for (const auto& c : cases) {
        const FontFaceInfo f = FontLocator::find(c.region, FontWeight::Regular);
        ASSERT_TRUE(f.exact) << c.family;
        EXPECT_NE(f.family.find(c.family), std::string::npos) << f.family;
        // The first row sets the file that the other regions are compared with.
        if (file.empty()) file = f.file;
        EXPECT_EQ(f.file, file) << "one collection serves every region";
        indices.push_back(f.index);
    }
    // Same file, different faces: that is what gives Han its regional forms.
    EXPECT_NE(indices[0], indices[1]);
    EXPECT_NE(indices[1], indices[2]);
    EXPECT_NE(indices[0], indices[2]);
}

TEST(FontLocator, MissingFamilyFallsBackWithOneWarning) {
    testing::internal::CaptureStderr();
    const FontFaceInfo a = FontLocator::find("Surely Not Installed Sans", FontWeight::Regular, "ko");
    // The second lookup must give the same answer without printing again.
    const FontFaceInfo b = FontLocator::find("Surely Not Installed Sans", FontWeight::Regular, "ko");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(a.exact);
    EXPECT_FALSE(a.file.empty()) << "some face is better than none";
    EXPECT_EQ(a.file, b.file);
    EXPECT_NE(err.find("Surely Not Installed Sans"), std::string::npos);
    // The first newline is also the last character, so there is one line. With no output both
    // sides would wrap to the same value, so the check above must find the name first.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "exactly one line: " << err;
}

TEST(Font, HangulKanaHanAndLatinAreAllProvided) {
    Font& f = FontLibrary::shared().get(FontRegion::Korean, FontWeight::Regular, 32);
    ASSERT_TRUE(f.valid());
    // One character each from Latin, Hangul, kana and Han.
    for (char32_t cp : std::u32string(U"A가あ漢")) {
        EXPECT_TRUE(f.hasGlyph(cp)) << static_cast<unsigned>(cp);
        EXPECT_GT(f.glyph(cp).advance, 0.0f);
    }
    const GlyphInfo& g = f.rasterisedGlyph(U'漢');
    EXPECT_GE(g.region.page, 0);
    EXPECT_GT(g.bw, 10);
    EXPECT_GT(g.bh, 10);
    // A negative page marks a glyph without a bitmap, so test the page before reading the atlas.
    EXPECT_LT(f.rasterisedGlyph(U' ').region.page, 0) << "blank glyphs take no atlas space";
}

// Full-width punctuation takes a whole cell in every language's face, where each region puts
// the mark its own way: the mainland form of ？ and ！ sits in the left half of the cell, the
// Japanese and Korean forms in the middle. A face that lacked them (a Latin fallback) would
// draw a narrow mark with a narrow advance.
TEST(Font, FullWidthPunctuationTakesAWholeCellInTheRegionsOwnForm) {
    const struct {
        FontRegion region;
        bool markOnTheLeft;
    } cases[] = {{FontRegion::Korean, false}, {FontRegion::Japanese, false}, {FontRegion::SimplifiedChinese, true}};
    for (const auto& c : cases) {
        for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
            Font& f = FontLibrary::shared().get(c.region, weight, 48);
            ASSERT_TRUE(f.valid());
            const float cell = f.glyph(U'漢').advance;
            for (char32_t mark : std::u32string(U"？！")) {
                ASSERT_TRUE(f.hasGlyph(mark));
                EXPECT_EQ(f.glyph(mark).advance, cell) << static_cast<int>(c.region);
                const GlyphInfo& g = f.rasterisedGlyph(mark);
                const float middle = static_cast<float>(g.bx) + static_cast<float>(g.bw) / 2.0f;
                EXPECT_EQ(middle < cell * 0.4f, c.markOnTheLeft) << static_cast<int>(c.region) << " ink at " << g.bx << "+" << g.bw;
            }
        }
    }
}

TEST(Font, SizesCutFromOneFaceKeepTheirOwnMetricsWhenInterleaved) {
    // Each size is opened first, then used in turns: a size that forgot to set itself would
    // measure and draw at the size used just before it.
    FontLibrary& lib = FontLibrary::shared();
    // 63 is three times 21, so each measure should triple. The tolerances leave room for rounding,
    // which tripling the small size enlarges.
    Font& small = lib.get(FontRegion::Korean, FontWeight::Bold, 21);
    Font& big = lib.get(FontRegion::Korean, FontWeight::Bold, 63);
    ASSERT_TRUE(small.valid() && big.valid());
    EXPECT_NEAR(big.height(), 3.0f * small.height(), 3.0f);
    for (char32_t cp : std::u32string(U"W漢")) {
        // Big then small for every character, so the face has to change size on each call.
        const GlyphInfo& b = big.rasterisedGlyph(cp);
        const GlyphInfo& s = small.rasterisedGlyph(cp);
        EXPECT_NEAR(b.advance, 3.0f * s.advance, 3.0f) << static_cast<unsigned>(cp);
        EXPECT_NEAR(b.bh, 3 * s.bh, 4) << static_cast<unsigned>(cp);
    }
}

TEST(TextLayout, WrapsAtSpacesAndBreakMarksOnly) {
    Font& f = FontLibrary::shared().get(FontRegion::Japanese, FontWeight::Regular, 20);
    TextLayout layout;
    const float word = TextLayout::measureLine(f, "lane");
    TextLayoutSettings s;
    s.width = word * 1.6f;  // one word fits, two do not
    s.height = 200;
    layout.build(f, "lane lane lane", s);
    EXPECT_EQ(layout.lineCount(), 3);
    EXPECT_LE(layout.width(), s.width);
    EXPECT_FALSE(layout.cutWords());

    // A zero-width space is the only place such a text breaks; it takes no room and draws nothing.
    const float kana = f.glyph(U'タ').advance;
    s.width = kana * 4.5f;  // cutting between any two kana would end the line after the fourth
    layout.build(f, "ターボ\u200Bタイム！", s);
    ASSERT_EQ(layout.lineCount(), 2);
    ASSERT_EQ(layout.glyphs().size(), 7u);  // the mark itself is not drawn
    EXPECT_EQ(layout.glyphs()[3].cp, U'タ');
    EXPECT_EQ(layout.glyphs()[3].x, 0.0f);  // タイム！ starts the second line whole
    EXPECT_GT(layout.glyphs()[3].y, layout.glyphs()[2].y);
    EXPECT_FALSE(layout.cutWords());
    EXPECT_FLOAT_EQ(layout.widestWord(), TextLayout::measureLine(f, "タイム！"));
    EXPECT_FLOAT_EQ(TextLayout::measureLine(f, "a\u200Bb"), TextLayout::measureLine(f, "ab"));

    // Without a mark the kana run is one word: whole on a line that is wide enough, cut only
    // when it is wider than the line on its own.
    s.width = kana * 9.0f;
    layout.build(f, "ターボ ゲームオーバー！", s);
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_FALSE(layout.cutWords());
    EXPECT_EQ(layout.glyphs()[3].cp, U'ゲ');
    EXPECT_EQ(layout.glyphs()[3].x, 0.0f);
    s.width = kana * 7.5f;
    layout.build(f, "ゲームオーバー！", s);
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_TRUE(layout.cutWords());
}

TEST(TextLayout, AWordWiderThanTheLineIsCutWhereJapaneseAndChineseAllow) {
    Font& f = FontLibrary::shared().get(FontRegion::Japanese, FontWeight::Regular, 20);
    const float em = f.glyph(U'漢').advance;
    TextLayout layout;
    TextLayoutSettings s;
    s.height = 400;
    const struct {
        const char* text;
        float ems;
        std::u32string lineStarts;  // the first character of every line after the first
    } cases[] = {
        {"漢字漢字漢字漢", 3.5f, U"字漢"},
        {"漢字漢。漢字", 3.5f, U"漢字"},          // 。 stays on the line it closes
        {"ゲームオーバー！", 6.5f, U"バ"},        // nor does ー or ！
        {"グラフィック・サウンド", 5.5f, U"クド"},  // neither ィ nor ・ starts a line
        {"漢字漢「字」", 4.5f, U"「"},            // 「 never ends one
    };
    for (const auto& c : cases) {
        s.width = em * c.ems;
        layout.build(f, c.text, s);
        std::u32string starts;
        for (std::size_t k = 1; k < layout.glyphs().size(); ++k)
            if (layout.glyphs()[k].y != layout.glyphs()[k - 1].y) starts += layout.glyphs()[k].cp;
        EXPECT_EQ(starts, c.lineStarts) << c.text;
        EXPECT_TRUE(layout.cutWords()) << c.text;
    }
}

TEST(TextLayout, LineBreaksAndUnwrappedText) {
    Font& f = FontLibrary::shared().get(FontRegion::Japanese, FontWeight::Regular, 20);
    TextLayout layout;
    TextLayoutSettings s;
    s.width = TextLayout::measureLine(f, "lane") * 1.6f;
    s.height = 200;
    s.wrap = false;
    layout.build(f, "lane lane lane lane", s);
    EXPECT_EQ(layout.lineCount(), 1);
    layout.build(f, "a\nb\n\nc", s);
    EXPECT_EQ(layout.lineCount(), 4);
}

TEST(TextLayout, AlignmentPlacesTextInTheBox) {
    Font& f = FontLibrary::shared().get(FontRegion::Korean, FontWeight::Regular, 24);
    TextLayout layout;
    TextLayoutSettings s{300, 100, TextAnchor::MiddleCenter, true, 1.0f};
    layout.build(f, "시작", s);
    const float w = layout.width();
    // The space left over in the 300 x 100 box is split evenly on both sides.
    EXPECT_NEAR(layout.left(), (300 - w) / 2, 1.0f);
    EXPECT_NEAR(layout.top(), (100 - layout.height()) / 2, 1.0f);
    s.alignment = TextAnchor::LowerRight;
    layout.build(f, "시작", s);
    // Reuses the width from the first build, since alignment moves the text without changing its
    // size.
    EXPECT_NEAR(layout.left() + w, 300, 0.01f);
    EXPECT_NEAR(layout.top() + layout.height(), 100, 0.01f);
    ASSERT_FALSE(layout.glyphs().empty());
    // Glyph positions are in box coordinates: alignment shifts the glyphs themselves and not only
    // the reported edges.
    EXPECT_NEAR(layout.glyphs().front().x, 300 - w, 0.01f);
}

TEST(FontLocator, LanguageDecidesTheFace) {
    using L = Application::SystemLanguage;
    EXPECT_EQ(RegionForLanguage(L::Korean), FontRegion::Korean);
    EXPECT_EQ(RegionForLanguage(L::Japanese), FontRegion::Japanese);
    EXPECT_EQ(RegionForLanguage(L::ChineseSimplified), FontRegion::SimplifiedChinese);
    // A language without a CJK region of its own gets the Korean face.
    EXPECT_EQ(RegionForLanguage(L::English), FontRegion::Korean);
    FontLibrary& lib = FontLibrary::shared();
    // Start from a known region, as the library is shared. The switch to Japanese is then a real
    // change and must move the generation.
    lib.setDefaultRegion(FontRegion::Korean);
    Application::SetLanguageOverride(L::Japanese);
    const auto before = lib.generation();
    lib.FollowSystemLanguage();
    EXPECT_EQ(lib.defaultRegion(), FontRegion::Japanese);
    EXPECT_NE(lib.generation(), before) << "labels must know to lay out again";
    // The Han glyph of the same code point differs between faces: regional forms.
    Font& jp = lib.get(FontRegion::Japanese, FontWeight::Regular, 48);
    Font& sc = lib.get(FontRegion::SimplifiedChinese, FontWeight::Regular, 48);
    const GlyphInfo& a = jp.rasterisedGlyph(U'直');
    const GlyphInfo& b = sc.rasterisedGlyph(U'直');
    const GlyphAtlas& atlas = lib.atlas();
    // Adds up the alpha of one bitmap row straight from the atlas page. Pixels are four bytes with
    // alpha last, hence the * 4 + 3.
    auto alphaSum = [&](const GlyphInfo& g, int row) {
        int sum = 0;
        const auto& px = atlas.page(g.region.page).rgba;
        for (int x = 0; x < g.region.w; ++x)
            sum += px[(static_cast<std::size_t>(g.region.y + row) * GlyphAtlas::kPageSize + g.region.x + x) * 4 + 3];
        return sum;
    };
    bool differs = a.bw != b.bw || a.bh != b.bh;
    // Only runs when both bitmaps have the same size, so one row count serves both. It stops at
    // the first row that differs.
    for (int row = 0; !differs && row < a.region.h; ++row) differs = alphaSum(a, row) != alphaSum(b, row);
    EXPECT_TRUE(differs);
    // Remove the override and follow the system again, so later tests do not inherit Japanese as
    // the default.
    Application::SetLanguageOverride(std::nullopt);
    lib.FollowSystemLanguage();
}
