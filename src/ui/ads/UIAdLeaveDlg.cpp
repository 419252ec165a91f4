#include "ui/ads/UIAdLeaveDlg.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"
#include "ui/ads/UIAdView.h"

namespace {

void Fill(const engine::Ref<engine::Text>& label, std::int32_t id) {
    engine::Text* t = label.get();
    if (!t) return;
    t->SetText(UIAdView::TableText(id));
}

}  // namespace

void UIAdLeaveDlg::Awake() {
    if (engine::Button* b = btnStay.get()) b->onClick.AddListener([this] { OnClick_Stay(); });
    if (engine::Button* b = btnLeave.get()) b->onClick.AddListener([this] { OnClick_Leave(); });
    if (auto* scope = GetComponent<engine::FocusScope>()) scope->preferred = {btnStay, btnLeave};
}

void UIAdLeaveDlg::Open() {
    if (isOpen()) return;
    Fill(textQuestion, kTextQuestion);
    Fill(textDetail, kTextDetail);
    Fill(textStay, kTextStay);
    Fill(textLeave, kTextLeave);
    gameObject()->SetActive(true);
    // The safe answer first, whatever was focused the last time.
    if (auto* scope = GetComponent<engine::FocusScope>()) scope->ResetFocus();
}

void UIAdLeaveDlg::Close() { gameObject()->SetActive(false); }

bool UIAdLeaveDlg::isOpen() const { return gameObject()->activeSelf(); }

void UIAdLeaveDlg::OnClick_Stay() {
    if (!isOpen()) return;
    Close();
    if (onStay) onStay();
}

void UIAdLeaveDlg::OnClick_Leave() {
    if (!isOpen()) return;
    Close();
    if (onLeave) onLeave();
}
