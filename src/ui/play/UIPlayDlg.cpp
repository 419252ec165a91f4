#include "ui/play/UIPlayDlg.h"

#include <algorithm>

#include "data/storage/DamageReport.h"
#include "engine/app/Preferences.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/MathUtil.h"
#include "game/ActionEffect.h"
#include "game/CarLogic.h"
#include "game/Define.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIResumeCount.h"

using engine::Time;

namespace {

constexpr std::int32_t kSaveFailedText = 1100;  // the string table's row
constexpr float kSaveFailedSeconds = 6.0f;

// Scene references may be unset; a null one is skipped, so callers need no check of their own.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Hide then show, so an effect that is already playing starts again from its beginning.
void Restart(const engine::Ref<engine::GameObject>& go) {
    if (!go) return;
    go->SetActive(false);
    go->SetActive(true);
}

template <class D>
bool IsOpen(const engine::Ref<D>& dlg) {
    return dlg && dlg->isOpen();
}

template <class D>
void CloseIf(const engine::Ref<D>& dlg) {
    if (dlg) dlg->Close();
}

void ToFace(const engine::Ref<UIFaceLogic>& face, UIFaceLogic::eSTATE s) {
    if (!face) return;
    face->m_retainTime = 3.0f;
    // state has to be set before SetImage, which picks the look from state and not from its
    // argument.
    face->state = s;
    face->SetImage(s);
}

}  // namespace

void UIPlayDlg::Awake() {
    MonoSingletonBase<UIPlayDlg>::Awake();
    // The view is set in Awake because Start already drives the run, through CloseKeyInverse and
    // the calls after it.
    m_run.SetView(this);
    play_links::LoadTable();
    play_links::LoadRecord();

    if (left) left->downEvent = [this] { OnClick_left(); };
    if (right) right->downEvent = [this] { OnClick_right(); };
    play_links::AddClick(btnPause, [this] { OnClick_Pause(); });
    if (play_links::Has(btnTutorial)) {
        play_links::AddClick(btnTutorial, [] { play_links::PlayBtnSound(); });
        play_links::AddClick(btnTutorial, [this] { OnClick_Tutorial(); });
    }
    if (play_links::Has(btnMissile)) play_links::AddClick(btnMissile, [this] { OnClick_Missile(); });

    SetShown(effect_green, false);
    SetShown(effect_red, false);
    SetShown(effect_star, false);
}

void UIPlayDlg::Start() {
    play_links::StopBgm();
    play_links::PlayBgm("Sound/bgm_play");

    SetShown(effect_crash, false);
    SetShown(effect_gameover, false);
    SetShown(effect_green, false);
    SetShown(effect_red, false);
    SetShown(effect_star, false);
    SetShown(uiTurboeffect, false);

    CloseIf(resultDlg);
    CloseIf(pauseDlg);
    CloseIf(resumeCount);
    if (talk) talk->Close();
    if (fade) fade->Open();

    OnGauge(0.0f);
    CloseKeyInverse();
    CloseMinSpeed();
    CloseAddSpeed();
    if (feverTime) feverTime->Close();
    ResetMissile();

    const std::int32_t chosen = play_links::UserIndex();
    for (std::size_t i = 0; i < users.size(); ++i) {
        if (!users[i]) continue;
        const bool mine = static_cast<std::int32_t>(i) == chosen;
        users[i]->gameObject()->SetActive(mine);
        if (mine) {
            curFace = users[i];
            ToFace(curFace, UIFaceLogic::eSTATE::idle);
        }
    }

    if (tutorial) {
        if (engine::Preferences::GetInt(UITutorialDlg::kPrefKey, 0) != 0)
            tutorial->Close();
        else
            tutorial->Open();
    }
    RefreshDialogFlag();
}

void UIPlayDlg::RefreshDialogFlag() {
    m_run.SetDialogOpen(IsDialogOpen());
    m_run.SetCounting(IsCounting());
}

void UIDialog::TellPlayScreen() {
    // A dialog can be switched on or off while no play screen exists, for instance as the scene is
    // torn down; then there is nothing to tell.
    if (UIPlayDlg* screen = UIPlayDlg::instance()) screen->RefreshDialogFlag();
}

void UIPlayDlg::Update() {
    RefreshDialogFlag();  // a dialog's own buttons may have closed it since the last frame
    ExitUpdate();
    if (IsPauseOpen()) return;
    if (IsResultOpen()) {
        // Every frame, so a continue or an advert reward shows at once.
        play_links::SetText(textGold, MathUtil::GetGoldString(play_links::WalletGold()));
        return;
    }
    if (IsTutorialOpen() || IsCounting()) return;
    if (isDeath) {
        DeathStep();
        return;
    }
    ShowSaveFailure();

    m_run.UpdateScore();

    m_sb.clear();
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(score));
    m_sb.append(digits, static_cast<std::size_t>(std::max(n, 0)));
    m_sb.push_back('m');
    play_links::SetText(textScore, m_sb);

    const std::int64_t wallet = play_links::WalletGold();
    if (m_showGold != wallet) {
        m_showGold = wallet;
        play_links::SetText(textGold, MathUtil::GetGoldString(wallet));
    }

    m_run.UpdateTurboTime(Time::deltaTime());
    UpdateScoreAlarm();
}

void UIPlayDlg::DeathStep() {
    // The step is measured in real time, so the slowdown set here does not stretch its own ramp.
    const float now = Time::realtimeSinceStartup();
    const float d = now - m_deathStartTime;
    m_deathStartTime = now;
    // The scale falls by 2 per real second, then climbs by 0.5. From 0.9 it reaches the floor of
    // 0.5 in about 0.2 seconds and is back at 1 roughly a second later.
    if (m_isDeathStartAction) {
        float scale = Time::timeScale() + -2.0f * d;
        if (scale < 0.5f) {
            scale = 0.5f;
            m_isDeathStartAction = false;
        }
        Time::SetTimeScale(scale);
    } else if (Time::timeScale() < 1.0f) {
        Time::SetTimeScale(std::min(Time::timeScale() + 0.5f * d, 1.0f));
    }
    m_deathTime += Time::deltaTime();
    // This opens the dialog once: from the next frame Update returns at the result check and no
    // longer gets here.
    if (m_deathTime > 2.0f && resultDlg) {
        resultDlg->Open();
        RefreshDialogFlag();
    }
}

void UIPlayDlg::SetDeath() { m_run.SetDeath(); }

void UIPlayDlg::OnDeath() {
    CloseIf(resumeCount);  // nothing is left to count down to
    m_deathStartTime = Time::realtimeSinceStartup();
    Time::SetTimeScale(0.9f);
    m_isDeathStartAction = true;
    ToFace(curFace, UIFaceLogic::eSTATE::debuff);
}

void UIPlayDlg::ReStart() {
    m_run.ReStart();
    // Without this reset the next death would start above the two-second limit and open the result
    // dialog at once.
    m_deathTime = 0.0f;
    RefreshDialogFlag();
}

void UIPlayDlg::StartTurboSound() {
    // A renewed turbo can arrive while the last sound still plays, so that one is stopped first.
    // At zero volume no sound is started and the handle is cleared, leaving no old one to stop
    // later.
    play_links::StopSound(m_turboSound);
    if (play_links::EffectVolume() > 0.0f)
        m_turboSound = play_links::PlayEffectSound("Sound/Turbo", 0.5f, false, false);
    else
        m_turboSound = {};
}

void UIPlayDlg::AddTurbo(std::int32_t _add, bool _over) { m_run.AddTurbo(_add, _over); }

void UIPlayDlg::OnTurboStart() {
    if (TalkFree()) talk->Open(play_links::GetText(1));
    if (car) Restart(car->effect_shield);
    Restart(uiTurboeffect);
    StartTurboSound();
    if (feverTime) feverTime->Open();
    ToFace(curFace, UIFaceLogic::eSTATE::fever);
}

// Unlike a start, a renewal opens no talk bubble and leaves the shield and the screen effect
// running, since restarting them would make them flicker.
void UIPlayDlg::OnTurboRenew() {
    StartTurboSound();
    if (feverTime) feverTime->Open();  // the banner slides in again for the fresh turbo
    ToFace(curFace, UIFaceLogic::eSTATE::fever);
}

// The banner and the face are not touched: the banner hides on its own timer, and the face leaves
// fever when it sees isTurbo turn false.
void UIPlayDlg::OnTurboEnd() {
    if (car) SetShown(car->effect_shield, false);
    SetShown(uiTurboeffect, false);
}

// Both images get the same fill, so the stripes match the bar under them. A full gauge shows its
// mark only outside a turbo; during one the stripes show instead, whatever the fill.
void UIPlayDlg::OnGauge(float fill) {
    play_links::SetFill(imgTurbo, fill);
    play_links::SetFill(imgTurboStripes, fill);
    const bool turbo = m_run.isTurbo();
    SetShown(gaugeFullMark, !turbo && fill >= 1.0f);
    SetShown(turboStripes, turbo);
}

void UIPlayDlg::AddMissile() { m_run.AddMissile(); }

void UIPlayDlg::OnClick_Missile() {
    if (IsCounting()) return;
    m_run.FireMissile();
}

// Redraws everything that depends on the missile count. With a count of 2, icons 0 and 1 are shown
// and the rest hidden; at 0 the button is also greyed, disabled and loses its effect.
void UIPlayDlg::ResetMissile() {
    for (std::size_t i = 0; i < missileList.size(); ++i)
        SetShown(missileList[i], static_cast<std::int32_t>(i) < m_haveMissileCount);
    const bool have = m_haveMissileCount > 0;
    play_links::SetInteractable(btnMissile, have);
    play_links::SetColor(imgBtnMissile, have ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1});
    SetShown(effectBtnMissile, have);
}

// These six only forward to the run; the icons are switched in OnKeyInverse, OnMinSpeed and
// OnAddSpeed.
void UIPlayDlg::OpenKeyInverse() { m_run.OpenKeyInverse(); }
void UIPlayDlg::CloseKeyInverse() { m_run.CloseKeyInverse(); }
void UIPlayDlg::OpenMinSpeed() { m_run.OpenMinSpeed(); }
void UIPlayDlg::CloseMinSpeed() { m_run.CloseMinSpeed(); }
void UIPlayDlg::OpenAddSpeed() { m_run.OpenAddSpeed(); }
void UIPlayDlg::CloseAddSpeed() { m_run.CloseAddSpeed(); }

void UIPlayDlg::OnKeyInverse(bool on) {
    for (auto& img : imgKeyInverse) SetShown(img, on);
}
void UIPlayDlg::OnMinSpeed(bool on) { SetShown(imgMinSpeed, on); }
void UIPlayDlg::OnAddSpeed(bool on) { SetShown(imgAddSpeed, on); }

// The faces are matched by name and not cast, so the run's enum and the widget's may be numbered
// differently. A new face needs a case here.
void UIPlayDlg::OnFace(RunState::eFACE face) {
    if (!curFace) return;
    switch (face) {
        case RunState::eFACE::idle:
            curFace->SetState(UIFaceLogic::eSTATE::idle);
            break;
        case RunState::eFACE::debuff:
            curFace->SetState(UIFaceLogic::eSTATE::debuff);
            break;
        case RunState::eFACE::fever:
            curFace->SetState(UIFaceLogic::eSTATE::fever);
            break;
    }
}

void UIPlayDlg::OnSpeedUp(float value) {
    char number[16];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(value));
    if (!TalkFree()) return;
    play_links::FormatText(m_talkText, play_links::GetText(3), number);
    talk->Open(m_talkText);
}

void UIPlayDlg::OnEffect(RunState::eEFFECT effect, engine::Vector3 pos) {
    switch (effect) {
        case RunState::eEFFECT::crash:
            RestartEffect(effect_crash, pos);
            break;
        case RunState::eEFFECT::gameover:
            RestartEffect(effect_gameover, pos);
            break;
        case RunState::eEFFECT::green:
            RestartEffect(effect_green, pos);
            break;
        case RunState::eEFFECT::red:
            RestartEffect(effect_red, pos);
            break;
        case RunState::eEFFECT::star:
            RestartEffect(effect_star, pos);
            break;
    }
}

void UIPlayDlg::RestartEffect(const engine::Ref<engine::GameObject>& effect, engine::Vector3 pos) {
    if (!effect) return;
    Restart(effect);
    effect->transform()->SetPosition(pos);
}

float UIPlayDlg::GetGoldUp_speed() const { return m_run.GetGoldUp_speed(); }

bool UIPlayDlg::IsTutorialOpen() const { return IsOpen(tutorial); }
bool UIPlayDlg::IsResultOpen() const { return IsOpen(resultDlg); }
bool UIPlayDlg::IsPauseOpen() const { return IsOpen(pauseDlg); }

bool UIPlayDlg::IsCounting() const { return IsOpen(resumeCount); }

bool UIPlayDlg::IsPause() const {
    if (IsPauseOpen() || IsResultOpen() || IsTutorialOpen() || IsCounting()) return true;
    return isDeath;
}

// Only once the road shows again, so a save that fails under the result dialog is still seen.
void UIPlayDlg::ShowSaveFailure() {
    if (!talk || !tldata::damage::TakePlayerNotice(tldata::damage::SaveNotice::SaveFailed)) return;
    talk->Open(play_links::GetText(kSaveFailedText), kSaveFailedSeconds);
    m_talkHeld = true;
}

// The save notice keeps the bubble for its time; the road's own cheers give way to it.
bool UIPlayDlg::TalkFree() {
    if (!talk) return false;
    if (m_talkHeld && talk->isOpen()) return false;
    m_talkHeld = false;
    return true;
}

void UIPlayDlg::UpdateScoreAlarm() { m_run.UpdateScoreAlarm(play_links::BestScore()); }

void UIPlayDlg::OnScoreAlarm(std::int64_t alarmScore) {
    if (!TalkFree()) return;
    play_links::FormatText(m_talkText, play_links::GetText(2), std::to_string(alarmScore));
    talk->Open(m_talkText);
}

void UIPlayDlg::OnClick_left() {
    if (IsCounting()) return;
    play_links::PlaySoundKey();
    if (!car) return;
    car->SetMover(car->getIndex() + (m_isKeyInverse ? 1 : -1));
    if (car->left) car->left->Open();
}

void UIPlayDlg::OnClick_right() {
    if (IsCounting()) return;
    play_links::PlaySoundKey();
    if (!car) return;
    car->SetMover(car->getIndex() + (m_isKeyInverse ? -1 : 1));
    if (car->right) car->right->Open();
}

void UIPlayDlg::OnClick_Tutorial() {
    play_links::PlayBtnSound();
    if (tutorial) tutorial->Open();
    RefreshDialogFlag();
}

void UIPlayDlg::OnClick_Pause() {
    if (isDeath) return;
    play_links::PlayBtnSound();
    OpenPause();
}

void UIPlayDlg::OpenPause() {
    CloseIf(resumeCount);
    if (pauseDlg) pauseDlg->Open();
    RefreshDialogFlag();
}

void UIPlayDlg::ResumeFromPause() {
    if (!IsPauseOpen()) return;
    pauseDlg->Close();
    if (IsPauseOpen()) return;  // on its way to the menu: there is nothing to resume
    if (resumeCount) resumeCount->Open();
    RefreshDialogFlag();
}

void UIPlayDlg::ExitUpdate() {
    if (!engine::Input::GetBackKeyDown()) return;
    if (IsTutorialOpen()) {
        tutorial->Close();
    } else if (IsResultOpen()) {
        return;
    } else if (IsPauseOpen()) {
        ResumeFromPause();
    } else if (!isDeath) {
        OpenPause();  // during the count too: the player wants the pause back
    }
    RefreshDialogFlag();
}

void UIPlayDlg::OnApplicationPause(bool /*paused*/) {
    if (IsTutorialOpen() || IsResultOpen() || IsPauseOpen() || isDeath) return;
    OpenPause();
}
