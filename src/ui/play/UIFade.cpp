#include "ui/play/UIFade.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace {
// Sixty float steps of 1/60 s sum to a hair under one second; without this slack a fade of a
// second would take sixty-one frames.
constexpr float kSlack = 1e-5f;
}  // namespace

void UIFade::Open() {
    m_color.a = 1.0f;
    m_isfadeOff = true;
    endEvent = nullptr;
    Show();
}

void UIFade::Close(std::function<void()> _event) {
    m_color.a = 0.0f;
    endEvent = std::move(_event);
    m_isfadeOff = false;
    Show();
}

void UIFade::Close() {
    endEvent = nullptr;
    gameObject()->SetActive(false);
}

bool UIFade::isOpen() const { return gameObject()->activeSelf(); }

void UIFade::Show() {
    gameObject()->SetActive(true);
    // A fade-out stands between the player and every button while the scene is leaving; a
    // fade-in lets the first touches through.
    if (img) img->SetRaycastTarget(!m_isfadeOff);
}

void UIFade::Update() {
    // The player's slow mode slows the road, not the way in and out of a scene.
    const float step = engine::Time::interfaceDeltaTime() * speed;
    if (m_isfadeOff) {
        m_color.a -= step;
        if (img) img->SetColor(m_color);
        if (m_color.a <= kSlack) Close();
        return;
    }
    m_color.a += step;
    if (img) img->SetColor(m_color);
    // Once: the callback loads a scene, and a second call before that load has happened (it
    // waits for the end of the frame) would load it twice and count a second play.
    if (m_color.a >= 1.0f - kSlack && endEvent) {
        auto event = std::move(endEvent);
        endEvent = nullptr;
        event();
    }
}
