#include "ui/play/UIPlayDlg.h"

#include <algorithm>

#include "engine/app/Preferences.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/MathUtil.h"
#include "game/ActionEffect.h"
#include "game/CarLogic.h"
#include "game/Define.h"
#include "game/GameBaseMgr.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/UIDialog.h"

using engine::Time;

namespace {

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
    face->state = s;
    face->SetImage(s);
}

}  // namespace

void UIPlayDlg::Awake() {
    MonoSingletonBase<UIPlayDlg>::Awake();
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
    if (talk) talk->Close();
    if (fade) fade->Open();

    play_links::SetFill(imgTurbo, 0.0f);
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
}

void UIPlayDlg::Update() {
    ExitUpdate();
    if (IsPauseOpen()) return;
    if (IsResultOpen()) {
        // Every frame, so a continue or an advert reward shows at once.
        play_links::SetText(textGold, MathUtil::GetGoldString(play_links::WalletGold()));
        return;
    }
    if (IsTutorialOpen()) return;
    if (isDeath) {
        DeathStep();
        return;
    }

    if (car) score = static_cast<std::int64_t>(car->transform()->position().z);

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

    if (m_isturbo) {
        m_turbo_time -= Time::deltaTime();
        if (m_turbo_time <= 0.0f) {
            m_isturbo = false;
            m_turbo_time = 0.0f;
            if (car) SetShown(car->effect_shield, false);
            SetShown(uiTurboeffect, false);
        }
        play_links::SetFill(imgTurbo, std::clamp(m_turbo_time / Define::maxTurboTime, 0.0f, 1.0f));
    }

    UpdateScoreAlarm();
}

void UIPlayDlg::DeathStep() {
    const float now = Time::realtimeSinceStartup();
    const float d = now - m_deathStartTime;
    m_deathStartTime = now;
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
    if (m_deathTime > 2.0f && resultDlg) resultDlg->Open();
}

void UIPlayDlg::SetDeath() {
    isDeath = true;
    m_deathStartTime = Time::realtimeSinceStartup();
    Time::SetTimeScale(0.9f);
    m_isDeathStartAction = true;
    ToFace(curFace, UIFaceLogic::eSTATE::debuff);
}

void UIPlayDlg::ReStart() {
    GameBaseMgr::Instance()->playCount += 1;
    AddTurbo(kTurboStartCount, true);
    m_deathTime = 0.0f;
    isDeath = false;
    if (car) car->Restart();
    CloseKeyInverse();
    CloseMinSpeed();
    CloseAddSpeed();
}

void UIPlayDlg::StartTurboSound() {
    play_links::StopSound(m_turboSound);
    if (play_links::EffectVolume() > 0.0f)
        m_turboSound = play_links::PlayEffectSound("Sound/Turbo", 0.5f, false, false);
    else
        m_turboSound = {};
}

void UIPlayDlg::AddTurbo(std::int32_t _add, bool _over) {
    if (!m_isturbo) {
        m_turbo += _add;
        if (m_turbo >= kTurboStartCount) {
            const bool bonus = play_links::IsTurboTimeAdd(play_links::CarIndex());
            m_turbo_time = Define::maxTurboTime + (bonus ? Define::maxTurboTimeAdd_car : 0.0f);
            m_isturbo = true;
            m_turbo = 0;
            if (talk) talk->Open(play_links::GetText(1));
            if (car) Restart(car->effect_shield);
            Restart(uiTurboeffect);
            StartTurboSound();
            if (feverTime) feverTime->Open();
            ToFace(curFace, UIFaceLogic::eSTATE::fever);
        }
        play_links::SetFill(imgTurbo, static_cast<float>(m_turbo) / static_cast<float>(Define::turbo_max_value));
        return;
    }
    if (!_over) return;  // kills during a turbo do not fill the gauge
    m_turbo += _add;
    if (m_turbo >= kTurboStartCount) {
        m_turbo = 0;
        StartTurboSound();
        m_turbo_time = Define::maxTurboTime;  // a renewal ignores the car's bonus
        if (feverTime) feverTime->Open();      // the banner slides in again for the fresh turbo
        ToFace(curFace, UIFaceLogic::eSTATE::fever);
    }
}

void UIPlayDlg::AddMissile() {
    m_haveMissileCount = std::min(m_haveMissileCount + 1, kMaxMissiles);
    ResetMissile();
}

void UIPlayDlg::OnClick_Missile() {
    // The button is not interactable with an empty stock; a hotkey must not dig below zero.
    if (m_haveMissileCount <= 0) return;
    m_haveMissileCount -= 1;
    if (car) car->ShootMissileEnter();
    ResetMissile();
}

void UIPlayDlg::ResetMissile() {
    for (std::size_t i = 0; i < missileList.size(); ++i)
        SetShown(missileList[i], static_cast<std::int32_t>(i) < m_haveMissileCount);
    const bool have = m_haveMissileCount > 0;
    play_links::SetInteractable(btnMissile, have);
    play_links::SetColor(imgBtnMissile, have ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1});
    SetShown(effectBtnMissile, have);
}

void UIPlayDlg::OpenKeyInverse() {
    m_isKeyInverse = true;
    for (auto& img : imgKeyInverse) SetShown(img, true);
    if (car) car->SetZezuruvEffect(true);
}

void UIPlayDlg::CloseKeyInverse() {
    m_isKeyInverse = false;
    for (auto& img : imgKeyInverse) SetShown(img, false);
    if (car) car->SetZezuruvEffect(true);
}

void UIPlayDlg::OpenMinSpeed() {
    m_isMinSpeed = true;
    SetShown(imgMinSpeed, true);
    if (car) car->SetZezuruvEffect(true);
}

void UIPlayDlg::CloseMinSpeed() {
    m_isMinSpeed = false;
    SetShown(imgMinSpeed, false);
    if (car) car->SetZezuruvEffect(true);
}

void UIPlayDlg::OpenAddSpeed() {
    m_isAddspeed = true;
    SetShown(imgAddSpeed, true);
}

void UIPlayDlg::CloseAddSpeed() {
    m_isAddspeed = false;
    SetShown(imgAddSpeed, false);
}

void UIPlayDlg::RestartEffect(const engine::Ref<engine::GameObject>& effect, engine::Vector3 pos) {
    if (!effect) return;
    Restart(effect);
    effect->transform()->SetPosition(pos);
}

float UIPlayDlg::GetGoldUp_speed() const {
    const float v = car ? car->real_speed : 0.0f;
    return std::min(Define::addspeed_maxspeed - v, 100.0f);
}

bool UIPlayDlg::IsTutorialOpen() const { return IsOpen(tutorial); }
bool UIPlayDlg::IsResultOpen() const { return IsOpen(resultDlg); }
bool UIPlayDlg::IsPauseOpen() const { return IsOpen(pauseDlg); }

bool UIPlayDlg::IsPause() const {
    if (IsPauseOpen() || IsResultOpen() || IsTutorialOpen()) return true;
    return isDeath;
}

void UIPlayDlg::UpdateScoreAlarm() {
    if (score < play_links::BestScore()) return;
    if (score < scorealarm) return;
    scorealarm *= 2;
    if (talk) talk->Open(play_links::FormatText(play_links::GetText(2), std::to_string(score)));
}

void UIPlayDlg::OnClick_left() {
    play_links::PlaySoundKey();
    if (!car) return;
    car->SetMover(car->getIndex() + (m_isKeyInverse ? 1 : -1));
    if (car->left) car->left->Open();
}

void UIPlayDlg::OnClick_right() {
    play_links::PlaySoundKey();
    if (!car) return;
    car->SetMover(car->getIndex() + (m_isKeyInverse ? -1 : 1));
    if (car->right) car->right->Open();
}

void UIPlayDlg::OnClick_Tutorial() {
    play_links::PlayBtnSound();
    if (tutorial) tutorial->Open();
}

void UIPlayDlg::OnClick_Pause() {
    if (isDeath) return;
    play_links::PlayBtnSound();
    if (pauseDlg) pauseDlg->Open();
}

void UIPlayDlg::ExitUpdate() {
    if (!engine::Input::GetBackKeyDown()) return;
    if (IsTutorialOpen()) {
        tutorial->Close();
        return;
    }
    if (IsResultOpen()) return;
    if (IsPauseOpen()) {
        pauseDlg->Close();
        return;
    }
    if (isDeath) return;
    if (pauseDlg) pauseDlg->Open();
}

void UIPlayDlg::OnApplicationPause(bool /*paused*/) {
    if (IsTutorialOpen() || IsResultOpen() || IsPauseOpen() || isDeath) return;
    if (pauseDlg) pauseDlg->Open();
}
