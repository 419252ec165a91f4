#include "ui/play/UIWalletRoom.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/play/LabelFit.h"

void UIWalletRoom::LateUpdate() {
    if (!digits || !pill) return;
    if (m_done && digits->text() == m_sized) return;
    auto* box = digits->gameObject()->GetComponent<engine::RectTransform>();
    if (!box) return;
    if (!m_done) {
        m_digitsWidth = box->sizeDelta().x;
        m_pillWidth = pill->sizeDelta().x;
        if (neighbour) m_neighbourX = neighbour->anchoredPosition().x;
    }
    // Room is only taken when the digits would not fit even at their floor; until then they
    // shrink, and the distance stays centred.
    const int floor = fit ? fit->minFontSize : digits->fontSize();
    const float atFloor = label_fit::WidthAt(*digits, floor) + 1.0f;
    m_extra = std::clamp(atFloor - m_digitsWidth, 0.0f, maxExtra);
    box->SetSizeDelta({m_digitsWidth + m_extra, box->sizeDelta().y});
    pill->SetSizeDelta({m_pillWidth + m_extra, pill->sizeDelta().y});
    if (neighbour) neighbour->SetAnchoredPosition({m_neighbourX + m_extra, neighbour->anchoredPosition().y});
    if (fit) fit->Refit();
    m_sized = digits->text();
    m_done = true;
}
