#include "ui/play/UIResumeCount.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"

namespace {
constexpr float kPopScale = 1.6f;  // a digit arrives this much larger and settles
constexpr float kPopShare = 0.3f;  // of its second, spent settling
constexpr float kFadeShare = 0.3f;  // of its second, at its end, spent fading
}  // namespace

void UIResumeCount::Open() {
    m_left = kSeconds;
    UIDialog::Open();
    Show();
}

std::int32_t UIResumeCount::shownDigit() const {
    if (!isOpen() || m_left <= 0.0f) return 0;
    return static_cast<std::int32_t>(std::ceil(m_left));
}

void UIResumeCount::Update() {
    m_left -= engine::Time::unscaledDeltaTime();
    if (m_left <= 0.0f) {
        Close();
        return;
    }
    Show();
}

void UIResumeCount::Show() {
    if (!digit) return;
    const std::int32_t n = shownDigit();
    digit->SetText(n > 0 ? std::to_string(n) : std::string());
    // How far into its own second the digit is, 0 when it appears.
    const float into = static_cast<float>(n) - m_left;
    float scale = 1.0f, alpha = 1.0f;
    if (!AccessSettings::Current().reducedMotion) {
        const float settle = std::clamp(into / kPopShare, 0.0f, 1.0f);
        scale = kPopScale + (1.0f - kPopScale) * (1.0f - (1.0f - settle) * (1.0f - settle));
        alpha = std::clamp((1.0f - into) / kFadeShare, 0.0f, 1.0f);
    }
    digit->transform()->SetLocalScale({scale, scale, 1.0f});
    engine::Color c = digit->color();
    c.a = alpha;
    digit->SetColor(c);
}
