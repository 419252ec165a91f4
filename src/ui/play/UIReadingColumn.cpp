/*
 * Lays out the pills, the talk bubble and the banner from top to bottom for enlarged text, and
 * puts the scene's own places back at scale 1. LateUpdate compares a settings revision and calls
 * Apply when it differs. Apply saves the normal places once, then either restores them or runs
 * three steps in order, each starting a gap below the bottom the previous one returned. Distances
 * run downward from the canvas top, so they are negated or converted when written as anchored
 * positions.
 */
#include "ui/play/UIReadingColumn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "framework/AccessSettings.h"
#include "ui/play/ReadingMeasure.h"

using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using engine::Vector3;

using namespace reading_measure;

namespace {

// A pill's parts, left to right: padding, icon, gap, the word, padding; and above and below it.
constexpr float kIconLeft = 10.0f, kIconGap = 6.0f, kPadRight = 10.0f, kPadY = 6.0f;
// The faces' line boxes already leave room above and below the glyphs.
constexpr float kTalkPadY = 2.0f;
constexpr int kRows = 2;
// A wider screen (a desktop window) keeps the column as wide as the portrait reference.
constexpr float kReferenceWidth = 720.0f;

}  // namespace

// Only a new settings revision triggers a layout here; code that moves the floor or resizes the
// canvas without one has to call Apply itself.
void UIReadingColumn::LateUpdate() {
    if (m_applied != AccessSettings::revision()) Apply();
}

void UIReadingColumn::Apply() {
    m_applied = AccessSettings::revision();
    // Must come before anything moves: a later capture would save enlarged places as the normal
    // ones.
    if (!m_captured) Capture();
    const float scale = std::clamp(AccessSettings::Current().textScale, 1.0f, 2.0f);
    if (scale <= 1.0f) {
        Restore();
        return;
    }
    const Vector2 canvas = CanvasSize();
    const float rowBottom = LayOutPills(scale, canvas);
    const float talkBottom = PlaceTalk(scale, canvas, rowBottom + gap);
    PlaceBanner(canvas, talkBottom + gap);
}

// Each list gets one entry per pill, an empty one for a missing reference, so index i means the
// same pill in Restore. The pills must therefore not grow in number after the first Apply.
void UIReadingColumn::Capture() {
    m_captured = true;
    auto place = [](const engine::Ref<RectTransform>& r) {
        return r ? Place{r->anchoredPosition(), r->sizeDelta()} : Place{};
    };
    auto textPlace = [&](const engine::Ref<Text>& t) {
        return t ? place(engine::Ref<RectTransform>(t->rectTransform())) : Place{};
    };
    for (const Pill& p : pills) {
        m_normal.pills.push_back(place(p.rect));
        m_normal.icons.push_back(place(p.icon));
        m_normal.labels.push_back(textPlace(p.label));
    }
    m_normal.talk = place(talk);
    m_normal.talkText = textPlace(talkText);
    m_normal.talkFontSize = talkText ? talkText->fontSize() : 0;
    m_normal.banner = place(banner);
    m_normal.bannerText = textPlace(bannerText);
    if (bannerSlide) m_normal.slideFrom = bannerSlide->from, m_normal.slideTo = bannerSlide->to;
}

void UIReadingColumn::Restore() {
    auto put = [](RectTransform* r, const Place& p) {
        if (!r) return;
        r->SetAnchoredPosition(p.position);
        r->SetSizeDelta(p.size);
    };
    for (std::size_t i = 0; i < pills.size(); ++i) {
        put(pills[i].rect.get(), m_normal.pills[i]);
        put(pills[i].icon.get(), m_normal.icons[i]);
        if (Text* label = pills[i].label.get()) {
            put(label->rectTransform(), m_normal.labels[i]);
            label->SetWrap(false);
        }
    }
    put(talk.get(), m_normal.talk);
    if (talkText) put(talkText->rectTransform(), m_normal.talkText);
    put(banner.get(), m_normal.banner);
    if (bannerText) {
        put(bannerText->rectTransform(), m_normal.bannerText);
        bannerText->SetWrap(false);
    }
    SetBannerRest(m_normal.slideFrom, m_normal.slideTo);
}

float UIReadingColumn::LayOutPills(float scale, Vector2 canvas) {
    const std::size_t n = pills.size();
    if (n == 0) return rowTop;
    // The icon grows less than the text: 34 units at scale 2 become 34 * 1.3 = 44.2, which leaves
    // more width for the word.
    const float iconSize = (m_normal.icons[0].size.y > 0 ? m_normal.icons[0].size.y : 34.0f) * std::min(scale, 1.3f);
    const float chrome = kIconLeft + iconSize + kIconGap + kPadRight;
    const float across = std::min(canvas.x, kReferenceWidth);
    // With three pills on a 720 canvas, margin 10 and gap 8, room is 720 - 20 - 16 = 684.
    const float room = across - 2.0f * margin - gap * static_cast<float>(n - 1);
    // What each word needs on one line, and on two.
    std::vector<float> oneRow(n, 0.0f), twoRows(n, 0.0f);
    std::vector<int> sizes(n, 0);
    float sumOne = 0, sumTwo = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Text* label = pills[i].label.get();
        if (!label) continue;
        sizes[i] = ScaledSize(label->fontSize(), scale);
        // The kEdge added here is taken off again when the height is measured, so the word wraps
        // at the width it was sized for.
        oneRow[i] = Roomy(Measure(*label, sizes[i], 0.0f).w) + kEdge + chrome;
        twoRows[i] = Roomy(Narrowest(*label, sizes[i], kRows)) + kEdge + chrome;
        sumOne += oneRow[i];
        sumTwo += twoRows[i];
    }
    // One choice for the whole row: a single long word that pushes the sum past the room puts
    // every pill on the two-row widths.
    const bool wrap = sumOne > room;
    std::vector<float> widths = wrap ? twoRows : oneRow;
    const float needed = wrap ? sumTwo : sumOne;
    const float widest = *std::max_element(widths.begin(), widths.end());
    // In a room of 684, three pills get 228 each, provided the widest needs no more than that.
    if (widest * static_cast<float>(n) <= room) {
        // Equal pills read as one set, and fill the row.
        std::fill(widths.begin(), widths.end(), room / static_cast<float>(n));
    } else {
        // Each keeps what it needs and the rest is shared; past the screen's width they all give
        // way alike and the words step down to fit.
        const float spare = (room - needed) / static_cast<float>(n);
        // In a room of 684, needs of 300, 200 and 100 leave 28 spare each, giving 328, 228 and
        // 128. Needs of 400, 300 and 200 shrink by 0.76 to 304, 228 and 152.
        const float shrink = needed > room ? room / needed : 1.0f;
        for (float& w : widths) w = needed > room ? w * shrink : w + spare;
    }
    // The tallest word sets one height for the row. It is measured only now because the final
    // widths decide how the words wrap.
    float height = m_normal.pills[0].size.y;
    for (std::size_t i = 0; i < n; ++i)
        if (const Text* label = pills[i].label.get())
            height = std::max(height, Roomy(Measure(*label, sizes[i], widths[i] - chrome - kEdge).h) + 2.0f * kPadY);
    // On a canvas 1000 wide the column is centred, so the first pill starts at (1000 - 720) / 2 +
    // 10 = 150.
    float left = (canvas.x - across) / 2.0f + margin;
    for (std::size_t i = 0; i < n; ++i) {
        const float w = widths[i];
        if (RectTransform* r = pills[i].rect.get()) {
            r->SetAnchoredPosition({left + w / 2.0f - canvas.x / 2.0f, -rowTop});
            r->SetSizeDelta({w, height});
        }
        if (RectTransform* icon = pills[i].icon.get()) icon->SetSizeDelta({iconSize, iconSize});
        if (Text* label = pills[i].label.get()) {
            const float textLeft = kIconLeft + iconSize + kIconGap, textW = w - textLeft - kPadRight;
            // The offset is from the pill's centre: with w 228 and textLeft 60.2, textW is 157.8
            // and x is 60.2 + 78.9 - 114 = 25.1.
            label->rectTransform()->SetAnchoredPosition({textLeft + textW / 2.0f - w / 2.0f, 0.0f});
            label->rectTransform()->SetSizeDelta({textW, height - kPadY});
            label->SetWrap(wrap);
        }
        left += w + gap;
    }
    return rowTop + height;
}

float UIReadingColumn::PlaceTalk(float scale, Vector2 canvas, float top) {
    // Without a bubble the top passes through, and the banner takes its room.
    if (!talk) return top;
    float height = m_normal.talk.size.y;
    if (talkText) {
        const int size = ScaledSize(m_normal.talkFontSize, scale);
        height = std::max(height, Roomy(Measure(*talkText, size, 0.0f).h) + 2.0f * kTalkPadY);
    }
    const float width = std::min(canvas.x, kReferenceWidth) - 2.0f * margin;
    talk->SetAnchoredPosition({0.0f, -top});
    talk->SetSizeDelta({width, height});
    if (talkText) talkText->rectTransform()->SetSizeDelta({width - 2.0f * margin, height});
    return top + height;
}

void UIReadingColumn::PlaceBanner(Vector2 canvas, float top) {
    if (!banner) return;
    const float bottom = FloorTop(canvas) - gap;
    // When the controls leave less than the banner's normal height, the normal height wins and the
    // banner reaches below the line set by the floor.
    const float height = std::max(bottom - top, m_normal.banner.size.y);
    const float width = std::min(canvas.x, kReferenceWidth) - 2.0f * margin;
    // The banner hangs from the canvas centre, y up.
    const float y = canvas.y / 2.0f - (top + height / 2.0f);
    banner->SetSizeDelta({width, height});
    if (bannerText) {
        bannerText->rectTransform()->SetSizeDelta({BalancedWidth(*bannerText, width, height), height});
        bannerText->SetWrap(true);
    }
    // Canvas 720, width 700 and margin 10 give 730, so the banner's left edge starts at 380, 20
    // past the canvas edge at 360.
    const float offscreen = (canvas.x + width) / 2.0f + 2.0f * margin;
    SetBannerRest({offscreen, y, 0.0f}, {0.0f, y, 0.0f});
}

// The title takes the largest of the sizes the label steps through that fits the banner; over
// two lines or more its box narrows to even them out, so no word is left alone on the last.
float UIReadingColumn::BalancedWidth(const Text& title, float width, float height) const {
    const float scale = std::clamp(AccessSettings::Current().textScale, 1.0f, 2.0f);
    for (float f = scale; f > 1.0f; f -= kScaleStep) {
        const int size = ScaledSize(title.fontSize(), f);
        // Once rounding brings the step down to the label's own size, no enlarged size is left to
        // try.
        if (size <= title.fontSize()) break;
        const Extent e = Measure(title, size, width - kEdge);
        if (e.h > height || Roomy(WidestWord(title, size)) > width - kEdge) continue;  // as the label tries
        if (e.lines <= 1) return width;
        return std::min(width, Roomy(Narrowest(title, size, e.lines)) + kEdge);
    }
    // No enlarged size fits, so the title keeps the full width.
    return width;
}

void UIReadingColumn::SetBannerRest(Vector3 from, Vector3 to) {
    if (bannerSlide) {
        bannerSlide->from = from;
        bannerSlide->to = to;
    }
    // Still on screen from before the change: it takes its new place at once.
    const bool sliding = bannerSlide && bannerSlide->enabled();
    // During a slide only the end points change; writing the position too would compete with the
    // tween.
    if (banner && !sliding) banner->SetAnchoredPosition({to.x, to.y});
}

Vector2 UIReadingColumn::CanvasSize() const {
    const RectTransform* any = banner ? banner.get() : talk.get();
    const engine::Canvas* c = any ? any->canvas() : nullptr;
    return c ? c->size() : Vector2{720.0f, 1280.0f};
}

float UIReadingColumn::FloorTop(Vector2 canvas) const {
    // With an empty floor this stays 0 and the banner may reach down to a gap above the canvas
    // bottom. A box at y 100 with height 150 on a 1280 canvas gives 1030.
    float highest = 0.0f;  // units above the canvas bottom
    for (const auto& r : floor)
        if (r) {
            const engine::UiRect box = r->canvasRect();
            highest = std::max(highest, box.y + box.h);
        }
    return canvas.y - highest;
}
