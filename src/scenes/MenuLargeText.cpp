#include "scenes/MenuLargeText.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "ui/play/UIReadingLayout.h"

using engine::Vector2;

namespace scene {
namespace {

// A slot for the part at `path` under `root`, when there is one.
void Grow(UIReadingLayout& layout, engine::Transform* root, const std::string& path, Vector2 position, Vector2 size) {
    engine::Transform* t = path.empty() ? root : root->Find(path);
    if (!t) return;
    if (auto* rect = t->gameObject()->GetComponent<engine::RectTransform>()) layout.Add(rect, position, size);
}

// The card takes `large` (at most the screen's width), and its title grows downwards into the
// room the card keeps above its first row.
UIReadingLayout& LargeCard(engine::GameObject* card, Vector2 large) {
    auto* layout = card->AddComponent<UIReadingLayout>();
    auto* rect = card->GetComponent<engine::RectTransform>();
    Grow(*layout, card->transform(), "", rect->anchoredPosition(), large);
    Grow(*layout, card->transform(), "title", {0, -30}, {large.x - 48, 116});
    return *layout;
}

Vector2 SizeOf(engine::GameObject* card) { return card->GetComponent<engine::RectTransform>()->sizeDelta(); }

}  // namespace

void LargeOptionDlg(engine::GameObject* card) { LargeCard(card, SizeOf(card)); }

// Credits and the quit question are sentences: the cards widen for them.
void LargeCreditDlg(engine::GameObject* card) {
    const Vector2 large{700, SizeOf(card).y + 140};
    UIReadingLayout& layout = LargeCard(card, large);
    Grow(layout, card->transform(), "body", {0, 76}, {large.x - 80, 270});
    Grow(layout, card->transform(), "thanks", {0, -140}, {large.x - 60, 92});
}

void LargeExitDlg(engine::GameObject* card) {
    const Vector2 large{700, SizeOf(card).y + 40};
    UIReadingLayout& layout = LargeCard(card, large);
    Grow(layout, card->transform(), "question", {0, 10}, {large.x - 60, 112});
}

// The save file's card: its sentence, the path and the outcome line grow on a taller card.
void LargeSaveFileDlg(engine::GameObject* card) {
    const Vector2 large{700, SizeOf(card).y + 200};
    UIReadingLayout& layout = LargeCard(card, large);
    engine::Transform* c = card->transform();
    Grow(layout, c, "where", {0, -200}, {large.x - 60, 110});
    Grow(layout, c, "textPath", {0, -310}, {large.x - 60, 100});
    Grow(layout, c, "btnExport", {0, -430}, {440, 96});
    Grow(layout, c, "btnImport", {0, -546}, {440, 96});
    Grow(layout, c, "textStatus", {0, 170}, {large.x - 60, 110});
}

void LargeRankDlg(engine::GameObject* card) {
    constexpr float kHeight = 1250, kLinePitch = 78, kLineHeight = 70;
    UIReadingLayout& layout = LargeCard(card, {680, kHeight});
    engine::Transform* c = card->transform();
    // The heads move down by the room the title took; the lines grow taller on the taller card.
    constexpr float kHeadY = -180;
    for (const char* head : {"headRank", "headDistance", "headDate"}) {
        engine::Transform* t = c->Find(head);
        if (!t) continue;
        auto* rect = t->gameObject()->GetComponent<engine::RectTransform>();
        Grow(layout, c, head, {rect->anchoredPosition().x, kHeadY}, {rect->sizeDelta().x, 62});
    }
    for (int i = 0;; ++i) {
        engine::Transform* line = c->Find("line_" + std::to_string(i));
        if (!line) break;
        auto* rect = line->gameObject()->GetComponent<engine::RectTransform>();
        Grow(layout, line, "", {0, kHeadY - 74 - kLinePitch * static_cast<float>(i)}, {rect->sizeDelta().x, kLineHeight});
        for (const char* column : {"rank", "score", "date"}) {
            engine::Transform* t = line->Find(column);
            if (!t) continue;
            auto* r = t->gameObject()->GetComponent<engine::RectTransform>();
            Grow(layout, line, column, r->anchoredPosition(), {r->sizeDelta().x, kLineHeight - 4});
        }
    }
}

void LargeAccessDlg(engine::GameObject* card) {
    // The page is full of rows: the card grows by the room the title takes, and everything hung
    // from its top moves down by as much.
    constexpr float kDown = 30;
    const Vector2 size = SizeOf(card);
    UIReadingLayout& layout = LargeCard(card, {size.x, size.y + kDown});
    engine::Transform* c = card->transform();
    for (int i = 0; i < c->childCount(); ++i) {
        engine::Transform* t = c->GetChild(i);
        auto* rect = t->gameObject()->GetComponent<engine::RectTransform>();
        if (!rect || t->gameObject()->name() == "title" || rect->anchorMin().y < 1.0f) continue;
        const Vector2 at = rect->anchoredPosition();
        layout.Add(rect, {at.x, at.y - kDown}, rect->sizeDelta());
    }
}

void LargeAchievements(engine::GameObject* card) {
    constexpr float kWidth = 700, kHeight = 1250;
    constexpr float kRowWidth = kWidth - 40, kRowHeight = 150, kRowPitch = kRowHeight + 8;
    constexpr float kLine = 44, kFullWidth = kRowWidth - 40;
    // The mark moves down to the progress line, its word to its left, so the name and the goal
    // above take the row's whole width.
    constexpr float kMark = kLine, kMarkWord = 130, kProgressWidth = 170;
    auto* layout = card->AddComponent<UIReadingLayout>();
    engine::Transform* c = card->transform();
    Grow(*layout, c, "", {0, 0}, {kWidth, kHeight});
    Grow(*layout, c, "title", {0, -34}, {kWidth - 48, 120});
    for (int i = 0;; ++i) {
        engine::Transform* row = c->Find("achievement_" + std::to_string(i));
        if (!row) break;
        Grow(*layout, row, "", {0, -160 - kRowPitch * static_cast<float>(i)}, {kRowWidth, kRowHeight});
        Grow(*layout, row, "name", {20, -6}, {kFullWidth, 56});
        Grow(*layout, row, "goal", {20, -62}, {kFullWidth, kLine});
        Grow(*layout, row, "barBack", {20, -120}, {250, 16});
        Grow(*layout, row, "progress", {282, -106}, {kProgressWidth, kLine});
        // Placed from the row's right edge and middle, level with the progress line.
        Grow(*layout, row, "unlocked", {-16, kRowHeight / 2 - 106 - kLine / 2}, {kMark, kMark});
        Grow(*layout, row, "unlocked/check", {0, 0}, {kMark - 12, kMark - 12});
        Grow(*layout, row, "unlocked/text", {-(kMark / 2 + 8 + kMarkWord / 2), 0}, {kMarkWord, kLine});
    }
}

void LargeMainMenu(engine::GameObject* menu) {
    auto* layout = menu->AddComponent<UIReadingLayout>();
    engine::Transform* m = menu->transform();
    // The top bar: the wallet and the option button grow downwards.
    Grow(*layout, m, "wallet", {20, -24}, {300, 90});
    Grow(*layout, m, "wallet/textGold", {-20, 0}, {216, 84});
    Grow(*layout, m, "btnCredit", {-20, -24}, {260, 90});
    Grow(*layout, m, "btnCredit/label", {-16, 0}, {228, 76});
    // The title grows up into the room the top bar leaves; the best score takes the room down to
    // the start button.
    Grow(*layout, m, "title", {0, -112}, {680, 170});
    Grow(*layout, m, "best", {0, -284}, {480, 186});
    Grow(*layout, m, "best/label", {0, -8}, {440, 62});
    Grow(*layout, m, "best/textHightScore", {0, 6}, {440, 114});
    // The start button gives the taller box a little room, and the plate of the chosen ride moves
    // up under it, so the rows below can grow.
    Grow(*layout, m, "btnStart", {0, 104}, {460, 124});
    Grow(*layout, m, "chosenRide", {0, -4}, {460, 72});
    // The shop buttons grow up to the plate of the chosen ride under the start button.
    for (const char* shop : {"btnShop", "btnUser"}) {
        const std::string s(shop);
        const float x = s == "btnShop" ? -175.0f : 175.0f;
        Grow(*layout, m, s, {x, -124}, {340, 150});
        Grow(*layout, m, s + "/label", {0, -6}, {324, 68});
        Grow(*layout, m, s + "/countLabel", {-40, 2}, {210, 76});
        Grow(*layout, m, s + "/count", {116, 2}, {90, 76});
    }
    // The two boards stand one above the other, each the menu's width, so their words can grow
    // where side by side they already filled their buttons; the lower one ends just above the
    // advert strip.
    constexpr float kBoardWidth = 680, kBoardHeight = 76, kBoardWords = kBoardWidth - 20 - 50 - 6 - 16;
    Grow(*layout, m, "btnRank", {0, -243}, {kBoardWidth, kBoardHeight});
    Grow(*layout, m, "btnRank/label", {-16, 0}, {kBoardWords, kBoardHeight - 12});
    Grow(*layout, m, "btnAchievement", {0, -325}, {kBoardWidth, kBoardHeight});
    Grow(*layout, m, "btnAchievement/label", {-16, 0}, {kBoardWords, kBoardHeight - 12});
}

}  // namespace scene
