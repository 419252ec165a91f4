#pragma once
// What the game asks of an advert network. Every operation has a do-nothing default, so a
// build (or a test) without a network simply shows no adverts.
#include "engine/core/Behaviour.h"

class Ads : public engine::Behaviour {
public:
    virtual void Init() {}
    // Starts loading whatever advert is neither loaded nor on its way.
    virtual void LoadCheck() {}
    // True when an interstitial started showing.
    virtual bool ShowPopup() { return false; }
    virtual bool IsRewardReady() { return false; }
    // True when a rewarded video started showing.
    virtual bool ShowReward() { return false; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void UpdateLogic() {}
};
