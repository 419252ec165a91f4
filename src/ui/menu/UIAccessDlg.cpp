#include "ui/menu/UIAccessDlg.h"

#include <cmath>
#include <string>

#include "engine/app/Preferences.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"
#include "framework/SoundMgr.h"
#include "ui/menu/AccessTexts.h"
#include "ui/menu/MenuTexts.h"
#include "ui/menu/UIConfirmDlg.h"
#include "ui/play/BindingTexts.h"

using engine::Action;
using engine::InputBindings;
using engine::InputDevice;

namespace {

// The handler keeps a Ref and tests it at each click before touching the page. A button the layout
// leaves out is skipped.
template <class Fn>
void Listen(const engine::Ref<engine::Button>& button, UIAccessDlg* self, Fn fn) {
    if (!button) return;
    button->onClick.AddListener([h = engine::Ref<UIAccessDlg>(self), fn] {
        if (!h) return;
        SoundMgr::Instance()->PlayBtnSound();
        fn(*h);
    });
}

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string OnOff(bool on) { return menu_texts::Get(on ? menu_texts::kOn : menu_texts::kOff); }

// Rounds to whole tenths before splitting, so a carry reaches the units: 0.96 becomes 10 and reads
// "1.0". Expects v to be zero or more, as a negative remainder would bring its own sign.
std::string Tenths(float v) {
    const int t = static_cast<int>(std::lround(v * 10.0f));
    return std::to_string(t / 10) + "." + std::to_string(t % 10);
}

// The padding zero matters: 1.05 becomes 105, split into 1 and 5, and would read "1.5" without it.
std::string Hundredths(float v) {
    const int h = static_cast<int>(std::lround(v * 100.0f));
    const int frac = h % 100;
    return std::to_string(h / 100) + "." + (frac < 10 ? "0" : "") + std::to_string(frac);
}

// Nearest step on the 0 to 10 grid: 0.34 gives 3, and a volume above 1 gives 10.
int VolumeStep(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * UIAccessDlg::kVolumeSteps)); }

}  // namespace

void UIAccessDlg::Awake() {
    Listen(btnSpeedDown, this, [](UIAccessDlg& d) { d.StepSpeed(-1); });
    Listen(btnSpeedUp, this, [](UIAccessDlg& d) { d.StepSpeed(1); });
    Listen(btnTextDown, this, [](UIAccessDlg& d) { d.StepTextScale(-1); });
    Listen(btnTextUp, this, [](UIAccessDlg& d) { d.StepTextScale(1); });
    Listen(btnPalettePrev, this, [](UIAccessDlg& d) { d.StepPalette(-1); });
    Listen(btnPaletteNext, this, [](UIAccessDlg& d) { d.StepPalette(1); });
    Listen(btnContrast, this, [](UIAccessDlg& d) { d.ToggleContrast(); });
    Listen(btnMotion, this, [](UIAccessDlg& d) { d.ToggleMotion(); });
    Listen(btnHand, this, [](UIAccessDlg& d) { d.ToggleHand(); });
    Listen(btnMusicDown, this, [](UIAccessDlg& d) { d.StepMusic(-1); });
    Listen(btnMusicUp, this, [](UIAccessDlg& d) { d.StepMusic(1); });
    Listen(btnEffectsDown, this, [](UIAccessDlg& d) { d.StepEffects(-1); });
    Listen(btnEffectsUp, this, [](UIAccessDlg& d) { d.StepEffects(1); });
    Listen(btnActionPrev, this, [](UIAccessDlg& d) { d.StepAction(-1); });
    Listen(btnActionNext, this, [](UIAccessDlg& d) { d.StepAction(1); });
    Listen(btnKey, this, [](UIAccessDlg& d) { d.BeginRebind(); });
    Listen(btnResetKeys, this, [](UIAccessDlg& d) { d.AskResetKeys(); });
    Listen(btnClose, this, [](UIAccessDlg& d) { d.Close(); });
}

void UIAccessDlg::Open() {
    UIDialog::Open();
    Refresh();
}

void UIAccessDlg::Close() {
    InputBindings::CancelCapture();
    if (resetConfirm) resetConfirm->Close();
    UIDialog::Close();
}

void UIAccessDlg::Back() {
    if (resetConfirm && resetConfirm->isOpen()) return resetConfirm->Close();
    Close();
}

void UIAccessDlg::AskResetKeys() {
    InputBindings::CancelCapture();
    if (!resetConfirm) return InputBindings::ResetToDefaults();
    resetConfirm->Ask([] { InputBindings::ResetToDefaults(); });
}

void UIAccessDlg::Update() {
    if (auto got = InputBindings::TakeCapture()) {
        // Escape (or a pad's back) while waiting cancels, so the way out of every screen stays.
        const bool cancel = InputBindings::ActionFor(got->device, got->name) == Action::Back &&
                            m_action != Action::Back;
        if (!cancel) InputBindings::Rebind(got->device, m_action, got->name);
    }
    // Rebuilding the labels every frame would allocate their strings every frame.
    if (m_shown != Current()) Refresh();
}

// Works on a copy of all the settings, so Apply gets the other fields back unchanged. The Step and
// Toggle methods below do the same.
void UIAccessDlg::StepSpeed(int dir) {
    AccessSettings s = AccessSettings::Current();
    s.speed += static_cast<float>(dir) * AccessSettings::kSpeedStep;
    AccessSettings::Apply(s);
}

void UIAccessDlg::StepTextScale(int dir) {
    AccessSettings s = AccessSettings::Current();
    s.textScale += static_cast<float>(dir) * AccessSettings::kTextScaleStep;
    AccessSettings::Apply(s);
}

void UIAccessDlg::StepPalette(int dir) {
    AccessSettings s = AccessSettings::Current();
    // Adding 4 keeps the remainder from going negative: from palette 0 a step of -1 gives 3, and
    // from 3 a step of 1 gives 0. The 4 must match the number of palettes.
    s.palette = static_cast<AccessSettings::Palette>((static_cast<int>(s.palette) + dir + 4) % 4);
    AccessSettings::Apply(s);
}

void UIAccessDlg::ToggleContrast() {
    AccessSettings s = AccessSettings::Current();
    s.highContrast = !s.highContrast;
    AccessSettings::Apply(s);
}

void UIAccessDlg::ToggleMotion() {
    AccessSettings s = AccessSettings::Current();
    s.reducedMotion = !s.reducedMotion;
    AccessSettings::Apply(s);
}

void UIAccessDlg::ToggleHand() {
    AccessSettings s = AccessSettings::Current();
    s.leftHanded = !s.leftHanded;
    AccessSettings::Apply(s);
}

void UIAccessDlg::StepMusic(int dir) {
    SoundMgr* sound = SoundMgr::Instance();
    // Moves by whole steps, so repeated clicks gather no rounding error: 0.34 counts as step 3,
    // and one click up stores 0.4. At either end the clamp makes a further click harmless.
    const int step = std::clamp(VolumeStep(sound->getVolume_bgm()) + dir, 0, kVolumeSteps);
    sound->SetVolume_bgm(static_cast<float>(step) / kVolumeSteps, true);
}

void UIAccessDlg::StepEffects(int dir) {
    SoundMgr* sound = SoundMgr::Instance();
    const int step = std::clamp(VolumeStep(sound->getVolume_effect()) + dir, 0, kVolumeSteps);
    sound->SetVolume_effect(static_cast<float>(step) / kVolumeSteps, true);
}

void UIAccessDlg::StepAction(int dir) {
    const int n = static_cast<int>(engine::kActionCount);
    m_action = static_cast<Action>((static_cast<int>(m_action) + dir + n) % n);
    // A key pressed for the previous action would otherwise be bound to the one now shown.
    InputBindings::CancelCapture();
}

void UIAccessDlg::BeginRebind() { InputBindings::BeginCapture(); }

// Returns true only when this call opened the page. The flag is saved before opening, so leaving
// the game with the page still up counts as offered.
bool UIAccessDlg::OfferOnce() {
    if (engine::Preferences::GetInt(kOfferedKey, 0) != 0) return false;
    engine::Preferences::SetInt(kOfferedKey, 1);
    engine::Preferences::Save();
    Open();
    return true;
}

UIAccessDlg::Shown UIAccessDlg::Current() const {
    SoundMgr* sound = SoundMgr::Instance();
    return {AccessSettings::Current(), VolumeStep(sound->getVolume_bgm()), VolumeStep(sound->getVolume_effect()),
            m_action, InputBindings::capturing(), InputBindings::revision()};
}

void UIAccessDlg::Refresh() {
    const Shown now = Current();
    m_shown = now;
    const AccessSettings& s = now.settings;
    Show(textSpeed, Tenths(s.speed));
    Show(textTextScale, Hundredths(s.textScale));
    Show(textPalette, access_texts::PaletteName(s.palette));
    Show(textContrast, OnOff(s.highContrast));
    Show(textMotion, OnOff(s.reducedMotion));
    Show(textHand, OnOff(s.leftHanded));
    if (barMusic) barMusic->SetFillAmount(static_cast<float>(now.musicStep) / kVolumeSteps);
    if (barEffects) barEffects->SetFillAmount(static_cast<float>(now.effectsStep) / kVolumeSteps);
    Show(textMusic, std::to_string(now.musicStep * 10) + "%");
    Show(textEffects, std::to_string(now.effectsStep * 10) + "%");
    Show(textAction, access_texts::ActionName(m_action));
    if (now.capturing) {
        Show(textKey, access_texts::Get(access_texts::kPressAKey));
    } else {
        std::string key = binding_texts::Prompt(m_action, InputDevice::Keyboard);
        const std::string pad = binding_texts::Prompt(m_action, InputDevice::Gamepad);
        if (!pad.empty()) key += (key.empty() ? "" : "  ·  ") + pad;
        Show(textKey, key.empty() ? access_texts::Get(binding_texts::kNoKey) : key);
    }
}

void UIAccessOffer::Start() {
    if (page) page->OfferOnce();
}
