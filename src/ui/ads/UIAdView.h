#pragma once
// The full-screen advert: our own house advert for the game, a countdown and a close button,
// on a canvas above everything else. It presents what the advert network shows and tells the
// network how the showing ended. A rewarded video counts as watched only once its countdown
// has run out; closing it before asks first whether to leave without the reward, and leaving
// pays nothing. An advert that has run to its end closes by itself: a video a moment after
// its reward line shows (the reward is paid as it closes), an interstitial at its end.
//
// Pointer: the close button. Keys and gamepad: Enter (pad A / Start) closes once the advert may
// be closed with what it offers; Escape or Back (pad B) close an interstitial once its
// countdown is over, collect a video watched to the end, and before that ask whether to give
// the reward up. The question is its own dialog (UIAdLeaveDlg); Escape there means keep
// watching, and the video waits while it is asked. Those keys are the advert's alone while it
// shows: whatever lies beneath never sees them.
//
// Every line the player reads comes from the string table in the game's language; only the
// game's name stays as its logo.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "services/ads/AdPresenter.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UIAdLeaveDlg;

class UIAdView : public engine::Behaviour {
public:
    // Creates the view (kept across scene loads) and makes it the presenter of the simulated
    // network, seeded with `seed`. Idempotent per process.
    static void InstallAdverts(std::uint64_t seed);
    // A presenter that hands every showing to the live view (none alive: the showing ends
    // unwatched at once).
    static std::shared_ptr<adsdk::AdPresenter> MakePresenter();
    // The live view, if any, and whether it shows an advert now: dialogs beneath leave their
    // keys alone meanwhile.
    static UIAdView* existing();
    static bool IsShowing();
    // Showing, or closed during this frame: keys of this frame were the advert's, so dialogs
    // beneath should not act on them.
    static bool BlocksInput();
    // The advert may be closed now with what it offers: an interstitial past its countdown, a
    // video watched to the end. A bot presses Enter then, as a player would.
    static bool ReadyToCollect();

    void Present(adsdk::AdShowing showing);
    bool isShowing() const { return m_showing.id != 0; }
    bool canClose() const;
    bool watchedToEnd() const;
    int ticksLeft() const;
    // The player is being asked whether to leave a video without its reward.
    bool isAsking() const;
    // Closes as the close button does: no-op while an interstitial may not be closed yet; a
    // video not watched to its end asks first.
    void Close();

    // How long a watched video keeps its "reward earned" line before it closes by itself.
    static constexpr int kCollectedHoldTicks = 45;

    void Awake() override;
    void Update() override;

    // String-table rows of what the view shows.
    enum TextId : std::int32_t {
        kTextTagline = 800,
        kTextPopupHeadline = 801,
        kTextRewardHeadline = 802,
        kTextPlayNow = 803,
        kTextRewardIn = 804,   // {0}: seconds left
        kTextRewardEarned = 805,
        kTextAdMark = 806,
        kTextCloseIn = 807,    // {0}: seconds left
    };
    // The row's text in the game's language, {0} replaced by `arg`.
    static std::string TableText(std::int32_t id, const std::string& arg = {});

    // Wired by the builder.
    engine::Ref<engine::Text> textCountdown;
    engine::Ref<engine::Text> textHeadline;
    engine::Ref<engine::Text> textTagline;
    engine::Ref<engine::Text> textPlayNow;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<UIAdLeaveDlg> leaveDlg;

private:
    void Refresh();
    void Finish(bool watched);
    // What the keys of this tick do to the showing; true when they closed it or asked.
    bool ReadKeys();
    // The keys of this tick while the player is asked whether to leave.
    void AnswerKeys();
    // The advert has run long enough to close by itself.
    bool RunOut() const;

    adsdk::AdShowing m_showing;
    int m_ticks = 0;
    std::int64_t m_closedFrame = -1;
};
