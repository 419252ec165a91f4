// Every row of the string sheet, in all four languages, at text size 1.0 and 2.0, wrapped in
// boxes from the width of its widest word up to its whole length: each line breaks only where
// the text allows it (a space, a break mark the sheet's compiler wrote, a line break), no line
// starts with closing punctuation, a small kana or a prolonged-sound mark, none ends with an
// opening bracket, and the words a player saw cut in two stay whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/strings/TableMgr.h"
#include "engine/app/SystemLanguage.h"
#include "engine/text/Font.h"
#include "engine/text/FontLocator.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

using engine::SystemLanguage;

struct Language {
    SystemLanguage language;
    const char* name;
    const std::string StringRecord::*text;
};
constexpr Language kLanguages[] = {
    {SystemLanguage::Korean, "ko", &StringRecord::strText_kor},
    {SystemLanguage::Japanese, "ja", &StringRecord::strText_jap},
    {SystemLanguage::English, "en", &StringRecord::strText_eng},
    {SystemLanguage::ChineseSimplified, "zh", &StringRecord::strText_cha},
};
// A 28-unit label on the reference canvas at text size 1.0 and 2.0.
constexpr int kPixelSizes[] = {28, 56};

bool AllowsBreakAfter(char32_t cp) { return cp == U'\n' || engine::isBreakingSpace(cp); }

// Widths of the runs between the places a line may break.
float WidestWord(engine::Font& font, const std::vector<char32_t>& cps) {
    float widest = 0, run = 0;
    for (char32_t cp : cps) {
        if (AllowsBreakAfter(cp)) {
            run = 0;
            continue;
        }
        run += font.glyph(cp).advance;
        widest = std::max(widest, run);
    }
    return widest;
}

// The code point range of each line the layout made (drawn glyphs only, in text order).
std::vector<std::pair<std::size_t, std::size_t>> Lines(const engine::TextLayout& layout, const std::vector<char32_t>& cps) {
    std::vector<std::size_t> drawn;
    for (std::size_t i = 0; i < cps.size(); ++i)
        if (cps[i] != U'\n' && !engine::isBreakingSpace(cps[i])) drawn.push_back(i);
    const auto& glyphs = layout.glyphs();
    EXPECT_EQ(glyphs.size(), drawn.size());
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    for (std::size_t k = 0; k < glyphs.size() && k < drawn.size(); ++k) {
        if (k == 0 || glyphs[k].y != glyphs[k - 1].y) lines.push_back({drawn[k], drawn[k] + 1});
        else lines.back().second = drawn[k] + 1;
    }
    return lines;
}

std::string Shown(const std::vector<char32_t>& cps, std::size_t begin, std::size_t end) {
    std::string out;
    for (std::size_t i = begin; i < end; ++i)
        if (cps[i] != engine::kZeroWidthSpace) engine::appendUtf8(out, cps[i]);
    return out;
}

class SheetBreaks : public testing::Test {
protected:
    void SetUp() override {
        TableMgr::Instance()->CheckLoad();
        ASSERT_GT(TableMgr::Instance()->stringTable.m_recordList.size(), 100u);
    }
    // Every layout of every row in every box of the sweep, with the failures it found.
    template <typename Check>
    void ForEveryLayout(Check check) {
        engine::TextLayout layout;
        for (const Language& lang : kLanguages) {
            for (int px : kPixelSizes) {
                engine::Font& font = engine::FontLibrary::shared().get(engine::RegionForLanguage(lang.language),
                                                                         engine::FontWeight::Regular, px);
                ASSERT_TRUE(font.valid()) << lang.name;
                for (const auto& [id, row] : TableMgr::Instance()->stringTable.m_recordList) {
                    std::vector<char32_t> cps;
                    engine::decodeUtf8(row.*lang.text, cps);
                    const float narrow = WidestWord(font, cps), wide = engine::TextLayout::measureLine(font, row.*lang.text);
                    for (int step = 0; step <= 8; ++step) {
                        engine::TextLayoutSettings s;
                        s.width = std::ceil(narrow + (wide - narrow) * static_cast<float>(step) / 8.0f);
                        s.height = 1e6f;
                        layout.build(font, row.*lang.text, s);
                        check(layout, cps, std::to_string(id) + " " + lang.name + " @" + std::to_string(px) + "px in " +
                                               std::to_string(static_cast<int>(s.width)));
                    }
                }
            }
        }
    }
};

TEST_F(SheetBreaks, EveryLineOfEveryRowBreaksOnlyWhereTheTextAllows) {
    int lines = 0;
    ForEveryLayout([&](const engine::TextLayout& layout, const std::vector<char32_t>& cps, const std::string& where) {
        EXPECT_FALSE(layout.cutWords()) << where;
        for (const auto& [begin, end] : Lines(layout, cps)) {
            ++lines;
            const std::string line = Shown(cps, begin, end);
            if (begin > 0) {
                EXPECT_TRUE(AllowsBreakAfter(cps[begin - 1])) << where << ": a line starts inside a word: " << line;
            }
            EXPECT_FALSE(engine::noBreakBefore(cps[begin])) << where << ": " << line;
            EXPECT_FALSE(engine::noBreakAfter(cps[end - 1])) << where << ": " << line;
        }
    });
    EXPECT_GT(lines, 5000) << "the sweep wraps the rows, not just lays them on one line";
}

// The cuts a player saw: "ゲームオー / バー！", "よう。" alone, "・サウンド" starting a line.
TEST_F(SheetBreaks, WordsOnceCutStayWhole) {
    const struct {
        int id;
        const char* lang;
        const char* whole;
    } kWords[] = {
        {307, "ja", "ゲームオーバー！"}, {305, "ja", "ためよう。"}, {305, "ja", "ターボゲージを"},
        {607, "ja", "グラフィック・"},   {307, "zh", "车辆"},       {609, "zh", "吗？"},
        {304, "zh", "车道。"},
    };
    int seen = 0;
    ForEveryLayout([&](const engine::TextLayout& layout, const std::vector<char32_t>& cps, const std::string& where) {
        std::string text;
        for (const auto& [begin, end] : Lines(layout, cps)) text += Shown(cps, begin, end) + "\n";
        for (const auto& w : kWords) {
            if (where.rfind(std::to_string(w.id) + " " + w.lang + " ", 0) != 0) continue;
            ++seen;
            EXPECT_NE(text.find(w.whole), std::string::npos) << where << ": " << w.whole << " cut in\n" << text;
        }
    });
    EXPECT_EQ(seen, 7 * 2 * 9);
}

}  // namespace
