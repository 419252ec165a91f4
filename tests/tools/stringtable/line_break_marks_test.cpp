// Where the string-sheet compiler lets a Japanese or Chinese line break. Marks are shown as
// '|' here; each expected piece must appear exactly so, which says both where a mark is and
// that the words around it carry none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineBreakMarks.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

using tlstrings::BreakLanguage;

std::string Shown(const std::string& marked) {
    std::string out;
    for (std::size_t at = 0; at < marked.size();) {
        if (marked.compare(at, tlstrings::kBreakMark.size(), tlstrings::kBreakMark) == 0) {
            out += '|';
            at += tlstrings::kBreakMark.size();
        } else {
            out += marked[at++];
        }
    }
    return out;
}

struct Case {
    BreakLanguage language;
    const char* text;
    std::vector<const char*> pieces;
};

const Case kCases[] = {
    // The cuts a player saw: a word across two lines, a line starting with the middle dot.
    {BreakLanguage::Japanese, "ターボ中以外に他の車にぶつかるとゲームオーバー！", {"ぶつかると|ゲームオーバー！", "他の|車に|"}},
    {BreakLanguage::Japanese, "モンスターを吹き飛ばしてターボゲージをためよう。", {"モンスターを|", "|ターボゲージを|ためよう。"}},
    {BreakLanguage::Japanese, "企画・プログラム・グラフィック・サウンド", {"企画・|プログラム・|グラフィック・|サウンド"}},
    // Verb endings and prefixes stay with their word.
    {BreakLanguage::Japanese, "キーを押してください", {"キーを|押してください"}},
    {BreakLanguage::Japanese, "ごほうび獲得！", {"ごほうび|獲得！"}},
    {BreakLanguage::Japanese, "キーを初期化", {"キーを|初期化"}},
    // A placeholder belongs to the words around it; spaces and line breaks need no mark.
    {BreakLanguage::Japanese, "ごほうびまで{0}秒", {"ごほうびまで{0}秒"}},
    {BreakLanguage::Japanese, "{0}m突破！", {"{0}m突破！"}},
    {BreakLanguage::Japanese, "片手 (左手)", {"片手 (左手)"}},
    {BreakLanguage::Japanese, "「ゲーム」を始めよう", {"「ゲーム」を|始めよう"}},
    // Words the author marked himself are left as he wrote them.
    {BreakLanguage::Japanese, "ターボ\u200Bタイムスタート！", {"ターボ|タイムスタート！"}},
    {BreakLanguage::Chinese, "非涡轮状态下撞到其他车辆就会结束！", {"|涡轮|状态", "|车辆|", "|结束！"}},
    {BreakLanguage::Chinese, "策划・程序\n极速车道团队", {"策划・|程序\n极速|车道|团队"}},
    {BreakLanguage::Chinese, "要退出游戏吗？", {"退出|游戏吗？"}},
    // Nor is a last character left to stand alone on a line.
    {BreakLanguage::Chinese, "撞飞怪物来积攒涡轮槽。", {"|涡轮槽。"}},
    // A name the dictionary does not know stays whole.
    {BreakLanguage::Chinese, "小红", {"小红"}},
    {BreakLanguage::Chinese, "突破{0}米！", {"突破{0}米！"}},
};

TEST(LineBreakMarks, MarksWholeWordsAndPhrases) {
    tlstrings::LineBreakMarker marker;
    for (const Case& c : kCases) {
        const std::string shown = Shown(marker.Mark(c.text, c.language));
        for (const char* piece : c.pieces) EXPECT_NE(shown.find(piece), std::string::npos) << c.text << " -> " << shown << ", wants " << piece;
        EXPECT_EQ(engine::withoutBreakMarks(marker.Mark(c.text, c.language)), engine::withoutBreakMarks(c.text)) << "only marks are added";
    }
}

// Whatever the words, a mark never stands where the layout must not break.
TEST(LineBreakMarks, NoMarkBeforeClosingPunctuationOrSmallKanaOrAfterAnOpeningBracket) {
    tlstrings::LineBreakMarker marker;
    const Case texts[] = {
        {BreakLanguage::Japanese, "チェックポイント「ジャンプ」（ショートカット）ッ、ャ。ー…！？", {}},
        {BreakLanguage::Japanese, "まだ記録がありません。走って記録を残そう！", {}},
        {BreakLanguage::Chinese, "还没有成绩。跑一局来留下记录吧！“好”（是）《书》", {}},
    };
    for (const Case& c : texts) {
        std::vector<char32_t> cps;
        engine::decodeUtf8(marker.Mark(c.text, c.language), cps);
        for (std::size_t i = 1; i + 1 < cps.size(); ++i) {
            if (cps[i] != engine::kZeroWidthSpace) continue;
            EXPECT_FALSE(engine::noBreakBefore(cps[i + 1])) << c.text << " at " << i;
            EXPECT_FALSE(engine::noBreakAfter(cps[i - 1])) << c.text << " at " << i;
        }
    }
}

}  // namespace
