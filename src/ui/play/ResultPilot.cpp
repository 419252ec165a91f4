#include "ui/play/ResultPilot.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "ui/ads/UIAdView.h"
#include "ui/play/UIPlayDlg.h"
#include "ui/play/UIResultDlg.h"

namespace result_pilot {
namespace {

engine::Vector2 Centre(const engine::Selectable& s) {
    const auto* rt = s.GetComponent<engine::RectTransform>();
    if (!rt) return {};
    const engine::UiRect r = rt->canvasRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

bool Usable(const engine::Ref<engine::Button>& b) { return b && b->isActiveAndEnabled() && b->interactable(); }

}  // namespace

bool Fill(engine::InputCommand& cmd) {
    // An advert is up: watch it, and collect it once it may be closed with its gold.
    if (UIAdView::BlocksInput()) {
        if (UIAdView::ReadyToCollect()) cmd.Press(engine::Key::Enter);
        return true;
    }
    UIPlayDlg* play = UIPlayDlg::instance();
    UIResultDlg* result = play ? play->resultDlg.get() : nullptr;
    if (!result || !result->isOpen()) return false;
    if (result->isLeaving()) return true;
    auto* scope = result->GetComponent<engine::FocusScope>();
    // Short of the price, the advert's gold may still buy the continue.
    const bool shortOfPrice = result->btnConStart && result->btnConStart->gameObject()->activeSelf() &&
                              !result->btnConStart->interactable();
    engine::Selectable* want = Usable(result->btnConStart)             ? static_cast<engine::Selectable*>(result->btnConStart.get())
                               : shortOfPrice && Usable(result->btnShowAds) ? result->btnShowAds.get()
                               : Usable(result->btnReStart)                 ? result->btnReStart.get()
                                                                            : nullptr;
    // Keys pressed before the dialog takes them are lost, so a player's hands wait as well.
    if (!scope || !want || !scope->acceptsInput()) return true;
    engine::Selectable* at = scope->focused();
    if (at == want) {
        cmd.Press(engine::Key::Enter);
        return true;
    }
    if (!at) return true;
    const engine::Vector2 from = Centre(*at), to = Centre(*want);
    const float dx = to.x - from.x, dy = to.y - from.y;
    // Rows first: the buttons stand in rows, and a sideways step toward a button one row up
    // can land on the row's other button and back again, for ever.
    constexpr float kSameRow = 8.0f;
    if (std::abs(dy) > kSameRow)
        cmd.Press(dy > 0 ? engine::Key::Up : engine::Key::Down);
    else
        cmd.Press(dx > 0 ? engine::Key::Right : engine::Key::Left);
    return true;
}

}  // namespace result_pilot
