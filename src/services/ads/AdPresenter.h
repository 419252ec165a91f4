#pragma once
// The bridge from the advert network to the screen: a showing advert is drawn by the game's
// own full-screen view, which tells the network how the showing ended. Services stay below
// the user interface, so the view registers itself here rather than being known by name.
#include <cstdint>
#include <functional>

namespace adsdk {

enum class AdKind { Interstitial, Rewarded };

struct AdShowing {
    std::uint64_t id = 0;
    AdKind kind = AdKind::Interstitial;
    // How long the advert runs, in game ticks (1/60 s); a rewarded video pays only when
    // watched this long.
    int durationTicks = 0;
    // At most once: the player closed the advert, after watching it to the end or not. The
    // view calls it on the main thread; the network's own simulated viewer on its thread.
    std::function<void(bool watchedToEnd)> finish;
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Main thread. The presenter shows the advert at once and calls `showing.finish` later.
    virtual void Present(AdShowing showing) = 0;
};

}  // namespace adsdk
