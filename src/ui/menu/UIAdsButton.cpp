#include "ui/menu/UIAdsButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "services/ads/AdsMgr.h"
#include "ui/menu/MenuServices.h"
#include "ui/menu/MenuTexts.h"
#include "ui/play/UIShowText.h"

bool UIAdsButton::Press() {
    if (m_state == eSTATE::USED) return false;
    if (AdsMgr::Instance()->IsRewardReady()) {
        Show();
        return false;
    }
    // The request path of a press with nothing loaded: the reward is noted and a load starts.
    menu_services::ShowGoldReward(gold);
    m_state = eSTATE::WAITING;
    return true;
}

void UIAdsButton::Follow(bool menuFree) {
    if (m_state == eSTATE::USED) return;
    AdsMgr* ads = AdsMgr::Instance();
    const bool ready = ads->IsRewardReady();
    if (!ready && !ads->IsRewardLoading()) KeepLoading();
    if (m_state == eSTATE::WAITING && !menuFree) m_state = eSTATE::LOADING;  // the player moved on
    if (m_state == eSTATE::WAITING && ready) return Show();
    if (m_state != eSTATE::WAITING) m_state = ready ? eSTATE::READY : eSTATE::LOADING;
    ShowCaption(ready ? readyTextId : loadingTextId);
}

void UIAdsButton::Show() {
    m_state = eSTATE::USED;
    menu_services::ShowGoldReward(gold);
    gameObject()->SetActive(false);
}

void UIAdsButton::KeepLoading() {
    m_retryIn -= engine::Time::deltaTime();
    if (m_retryIn > 0.0f) return;
    m_retryIn = retrySeconds;
    AdsMgr::Instance()->LoadCheck();
}

void UIAdsButton::ShowCaption(std::int32_t textId) {
    engine::Text* label = caption.get();
    if (!label || textId == 0 || textId == m_captionId) return;
    m_captionId = textId;
    // A label that fills itself from the table is told its new row, so it fits the new words
    // (and its own first fill cannot put the old ones back).
    if (auto* show = label->GetComponent<UIShowText>()) {
        show->textIdx = textId;
        show->Apply();
        return;
    }
    label->SetText(menu_texts::Get(textId));
}
