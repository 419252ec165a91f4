#include "ui/play/UIReadingStack.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"
#include "ui/play/ReadingMeasure.h"

using namespace reading_measure;

void UIReadingStack::LateUpdate() {
    if (m_applied != AccessSettings::revision()) Apply();
}

void UIReadingStack::Apply() {
    m_applied = AccessSettings::revision();
    if (m_normal.empty())
        for (const auto& l : labels)
            m_normal.push_back(l ? Place{l->rectTransform()->anchoredPosition(), l->rectTransform()->sizeDelta()} : Place{});
    const float scale = std::clamp(AccessSettings::Current().textScale, 1.0f, 2.0f);
    if (scale <= 1.0f || labels.empty() || !labels[0]) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i]) {
                labels[i]->rectTransform()->SetAnchoredPosition(m_normal[i].position);
                labels[i]->rectTransform()->SetSizeDelta(m_normal[i].size);
            }
        return;
    }
    // The labels of a set share their size (the smallest that fitted at normal size). Each box is
    // measured at the label's own width: a box only a little taller than its lines at one size
    // cannot take the next size up, which needs a quarter more height for as many lines.
    const int base = labels[0]->fontSize();
    const float room = bottom - top;
    const float gaps = static_cast<float>(labels.size() - 1);
    std::vector<float> heights(labels.size(), 0.0f);
    float lines = 0.0f;  // the labels' own heights together
    for (float f = scale; f >= 1.0f; f -= kScaleStep) {
        const int size = f > 1.0f ? ScaledSize(base, f) : base;
        lines = 0.0f;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            heights[i] = labels[i] ? Roomy(Measure(*labels[i], size, width - kEdge).h) : 0.0f;
            lines += heights[i];
        }
        if (lines + gap * gaps <= room || size == base) break;
    }
    // Room to spare goes evenly above, between and below, so the rules stay apart as rules.
    const float between = std::max(gap, (room - lines) / (gaps + 2.0f));
    float y = top + std::max(0.0f, room - lines - between * gaps) / 2.0f;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i]) continue;
        labels[i]->rectTransform()->SetAnchoredPosition({0.0f, -y});
        labels[i]->rectTransform()->SetSizeDelta({width, heights[i]});
        y += heights[i] + between;
    }
}
