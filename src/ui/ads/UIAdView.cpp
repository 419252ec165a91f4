#include "ui/ads/UIAdView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "data/strings/TableMgr.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "session/SessionRef.h"
#include "ui/ads/AdViewBuilder.h"
#include "ui/ads/UIAdLeaveDlg.h"

namespace {

engine::Ref<UIAdView>& viewSlot() { return SessionRef<UIAdView>::slot(); }

// An interstitial may be closed a little before its end, as players expect of a house
// advert; a rewarded video may be closed at any time but pays only at the end.
constexpr int kInterstitialCloseAfterTicks = 3 * 60;
constexpr std::uint32_t kAdvertKeys = engine::InputCommand::Bit(engine::Key::Enter) |
                                      engine::InputCommand::Bit(engine::Key::Escape) |
                                      engine::InputCommand::Bit(engine::Key::Back);

// Forwards the network's showings to whichever view is alive.
class ViewPresenter : public adsdk::AdPresenter {
public:
    void Present(adsdk::AdShowing showing) override {
        if (UIAdView* view = UIAdView::existing()) {
            view->Present(std::move(showing));
            return;
        }
        // No view to draw it (it was torn down): the player never saw it, so nothing is earned.
        if (showing.finish) showing.finish(false);
    }
};

}  // namespace

// The view is checked before the seed, so a repeated call with the same seed still rebuilds a view
// that has gone but keeps the network. A different seed installs a new network.
void UIAdView::InstallAdverts(std::uint64_t seed) {
    if (!existing()) ui_ads::BuildAdView();
    static std::uint64_t installedSeed = 0;
    // Needed beside the seed: a first call with seed 0 would otherwise match the initial value and
    // install nothing.
    static bool installed = false;
    if (installed && installedSeed == seed) return;
    adsdk::SimulatedAdOptions options;
    options.seed = seed;
    auto network = std::make_shared<adsdk::SimulatedAdNetwork>(options);
    network->SetPresenter(MakePresenter());
    adsdk::InstallNetwork(network);
    installed = true;
    installedSeed = seed;
}

std::shared_ptr<adsdk::AdPresenter> UIAdView::MakePresenter() { return std::make_shared<ViewPresenter>(); }

UIAdView* UIAdView::existing() { return viewSlot().get(); }

bool UIAdView::IsShowing() {
    const UIAdView* view = existing();
    return view && view->isShowing();
}

bool UIAdView::BlocksInput() {
    const UIAdView* view = existing();
    return view && (view->isShowing() || view->m_closedFrame == engine::Time::frameCount());
}

bool UIAdView::ReadyToCollect() {
    const UIAdView* view = existing();
    if (!view || !view->canClose()) return false;
    return view->m_showing.kind == adsdk::AdKind::Interstitial || view->watchedToEnd();
}

void UIAdView::Awake() { viewSlot() = engine::Ref<UIAdView>(this); }

std::string UIAdView::TableText(std::int32_t id, const std::string& arg) {
    TableMgr::Instance()->CheckLoad();
    std::string text = TableMgr::Instance()->stringTable.GetText(id);
    // Only the first {0} is replaced; a row without one comes back unchanged and the argument is
    // ignored.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->SetText(std::move(text));
}

}  // namespace

void UIAdView::Present(adsdk::AdShowing showing) {
    if (isShowing()) Finish(false);  // never two at once; the older one is given up
    m_showing = std::move(showing);
    m_ticks = 0;
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
    const bool rewarded = m_showing.kind == adsdk::AdKind::Rewarded;
    // Read at each showing: the view outlives scenes, and with them any change of language.
    SetLabel(textHeadline, TableText(rewarded ? kTextRewardHeadline : kTextPopupHeadline));
    SetLabel(textTagline, TableText(kTextTagline));
    SetLabel(textPlayNow, TableText(kTextPlayNow));
    Refresh();
}

int UIAdView::ticksLeft() const { return std::max(0, m_showing.durationTicks - m_ticks); }

bool UIAdView::watchedToEnd() const { return isShowing() && ticksLeft() == 0; }

bool UIAdView::canClose() const {
    if (!isShowing()) return false;
    if (m_showing.kind == adsdk::AdKind::Rewarded) return true;
    // The smaller limit wins, so a 120-tick interstitial may close at tick 120 instead of waiting
    // for tick 180.
    return m_ticks >= std::min(kInterstitialCloseAfterTicks, m_showing.durationTicks);
}

bool UIAdView::isAsking() const {
    const UIAdLeaveDlg* ask = leaveDlg.get();
    return isShowing() && ask && ask->isOpen();
}

void UIAdView::Close() {
    if (!canClose() || isAsking()) return;
    const bool givesRewardUp = m_showing.kind == adsdk::AdKind::Rewarded && !watchedToEnd();
    UIAdLeaveDlg* ask = leaveDlg.get();
    if (givesRewardUp && ask) {
        ask->onLeave = [this] { Finish(false); };
        ask->onStay = [this] { Refresh(); };
        ask->Open();
        return;
    }
    Finish(watchedToEnd());
}

void UIAdView::Finish(bool watched) {
    adsdk::AdShowing done = std::move(m_showing);
    m_showing = {};
    m_closedFrame = engine::Time::frameCount();
    if (UIAdLeaveDlg* ask = leaveDlg.get()) ask->Close();
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
    if (done.finish) done.finish(watched);
}

bool UIAdView::RunOut() const {
    const int hold = m_showing.kind == adsdk::AdKind::Rewarded ? kCollectedHoldTicks : 0;
    return m_ticks >= m_showing.durationTicks + hold;
}

bool UIAdView::ReadKeys() {
    using engine::Input;
    using engine::Key;
    const bool confirm = Input::GetKeyDown(Key::Enter);
    const bool back = Input::GetBackKeyDown();
    // The advert's keys are its own while it shows, also those that close it: the dialog
    // beneath must not go on to act on the same press (Escape asking to quit the game).
    Input::Consume(kAdvertKeys);
    const bool collects = watchedToEnd() || m_showing.kind == adsdk::AdKind::Interstitial;
    if (!(confirm && collects) && !back) return false;
    Close();
    // An interstitial that may not be closed yet keeps counting.
    return !isShowing() || isAsking();
}

void UIAdView::AnswerKeys() {
    // The question's own scope takes Enter and the arrows; backing out of it is staying.
    using engine::InputCommand;
    const std::uint32_t backKeys = InputCommand::Bit(engine::Key::Escape) | InputCommand::Bit(engine::Key::Back);
    if (!(engine::Input::current().keysPressed & backKeys)) return;
    engine::Input::Consume(backKeys);
    leaveDlg.get()->OnClick_Stay();
}

void UIAdView::Update() {
    if (!isShowing()) return;
    // The video waits while the player is asked whether to give it up.
    if (isAsking()) return AnswerKeys();
    if (ReadKeys()) return;
    ++m_ticks;
    if (RunOut()) {
        Finish(true);
        return;
    }
    Refresh();
}

void UIAdView::Refresh() {
    // Rounded up, so 61 ticks read as 2 seconds, 1 tick as 1, and 0 appears only when the time has
    // run out.
    const int seconds = (ticksLeft() + 59) / 60;
    const bool rewarded = m_showing.kind == adsdk::AdKind::Rewarded;
    std::string line;
    if (rewarded) {
        line = seconds > 0 ? TableText(kTextRewardIn, std::to_string(seconds)) : TableText(kTextRewardEarned);
    } else {
        // Ticks until closing is allowed, not until the advert ends: at tick 100 of a long
        // interstitial 80 remain, shown as 2 seconds.
        const int closeTicks = std::min(kInterstitialCloseAfterTicks, m_showing.durationTicks) - m_ticks;
        line = canClose() ? TableText(kTextAdMark) : TableText(kTextCloseIn, std::to_string((closeTicks + 59) / 60));
    }
    SetLabel(textCountdown, std::move(line));
    if (engine::Button* b = btnClose.get()) b->SetInteractable(canClose());
}
