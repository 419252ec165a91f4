#pragma once
// The main menu's rewarded-advert button. It never eats a press: with a video ready it shows
// it (and goes, until the menu opens again); with none ready it says the advert is loading
// and stays, keeps a request on its way, and remembers a press made meanwhile, so the video
// starts as soon as it has loaded, if the player is still on the bare menu then. Moving on to
// a dialog, a shop or a run forgets the press.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}  // namespace engine

class UIAdsButton : public engine::Behaviour {
public:
    enum class eSTATE : std::int32_t {
        READY,    // a video is loaded: a press shows it
        LOADING,  // none yet: the button says so
        WAITING,  // none yet, and the player pressed: it shows once loaded
        USED,     // a video showed; the button is gone until the menu opens again
    };

    engine::Ref<engine::Text> caption;  // (editor) the button's label
    std::int32_t gold = 300;            // (editor) what the video pays
    std::int32_t readyTextId = 0;       // (editor) the offer, e.g. "Watch an ad for 300 gold"
    std::int32_t loadingTextId = 0;     // (editor) "Advert loading..."
    // Seconds between requests while none is ready and none is on its way (a failed load
    // retries by itself, never in a tight loop).
    float retrySeconds = 3.0f;

    // The player pressed the button. True when the press was kept for later (nothing could
    // show yet), so the menu can say so.
    bool Press();
    // Once a frame, from the menu: `menuFree` tells whether the player is on the bare menu,
    // where a remembered press may start its video.
    void Follow(bool menuFree);
    eSTATE state() const { return m_state; }

private:
    void Show();
    void KeepLoading();
    void ShowCaption(std::int32_t textId);

    eSTATE m_state = eSTATE::LOADING;
    float m_retryIn = 0.0f;
    std::int32_t m_captionId = 0;  // what the label says now
};
