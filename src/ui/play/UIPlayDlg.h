#pragma once
// The play screen: the heads-up display and the life of one run. It owns the run state
// (dead, turbo gauge and timer, the three buff flags, distance, run gold and kills, the
// missile stock); everything else in the scene reads that state every frame and changes it
// only through the operations below.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "framework/MonoSingletonBase.h"
#include "ui/play/PlayLinks.h"
#include "ui/play/PlayWidgets.h"

class CarLogic;
class UIPauseDlg;
class UIResultDlg;
class UITutorialDlg;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UIPlayDlg : public MonoSingletonBase<UIPlayDlg> {
public:
    // Fills the gauge, and starts or renews the turbo (see the .cpp for the exact rules).
    void AddTurbo(std::int32_t _add, bool _over);
    // One more missile, at most kMaxMissiles.
    void AddMissile();
    void ResetMissile();
    void OnClick_Missile();
    // The car crashed: slow motion, then the result dialog.
    void SetDeath();
    // A continue bought in the result dialog: same run, fresh turbo.
    void ReStart();

    void OpenAddSpeed();
    void CloseAddSpeed();
    void OpenMinSpeed();
    void CloseMinSpeed();
    void OpenKeyInverse();
    void CloseKeyInverse();

    // Restart a one-shot world effect at a position.
    void SetEffect_crash(engine::Vector3 _pos) { RestartEffect(effect_crash, _pos); }
    void SetEffect_gameover(engine::Vector3 _pos) { RestartEffect(effect_gameover, _pos); }
    void SetEffect_green(engine::Vector3 _pos) { RestartEffect(effect_green, _pos); }
    void SetEffect_red(engine::Vector3 _pos) { RestartEffect(effect_red, _pos); }
    void SetEffect_star(engine::Vector3 _pos) { RestartEffect(effect_star, _pos); }

    // How fast a collected coin rises; negative once the car is faster than 36.
    float GetGoldUp_speed() const;
    // A dialog is open or the car is dead: gameplay stands still.
    bool IsPause() const;
    // The pause, result or tutorial dialog is open (it covers the HUD buttons).
    bool IsDialogOpen() const { return IsPauseOpen() || IsResultOpen() || IsTutorialOpen(); }
    void UpdateScoreAlarm();

    void OnClick_left();
    void OnClick_right();
    void OnClick_Tutorial();
    void OnClick_Pause();
    // Back key: closes the topmost dialog or opens the pause dialog.
    void ExitUpdate();

    bool isTurbo() const { return m_isturbo; }
    bool isAddSpeed() const { return m_isAddspeed; }
    bool isMinSpeed() const { return m_isMinSpeed; }
    bool isKeyInverse() const { return m_isKeyInverse; }
    std::int32_t missileCount() const { return m_haveMissileCount; }
    std::int32_t turboCount() const { return m_turbo; }
    float turboTime() const { return m_turbo_time; }
    float deathTime() const { return m_deathTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    static constexpr std::int32_t kMaxMissiles = 3;
    static constexpr std::int32_t kTurboStartCount = 9;

    // Scene references (authored by the scene builder).
    engine::Ref<engine::Button> btnMissile;  // optional
    engine::Ref<UIButton_Pressed> left;
    engine::Ref<UIButton_Pressed> right;
    engine::Ref<engine::Button> btnTutorial;  // optional
    engine::Ref<engine::Button> btnPause;
    engine::Ref<engine::Text> textScore;
    engine::Ref<UIFade> fade;
    engine::Ref<engine::Text> textGold;
    engine::Ref<engine::Image> imgTurbo;
    std::vector<engine::Ref<UIFaceLogic>> users;
    engine::Ref<engine::GameObject> uiTurboeffect;
    engine::Ref<UITutorialDlg> tutorial;
    std::vector<engine::Ref<engine::GameObject>> missileList;
    engine::Ref<engine::Image> imgBtnMissile;
    engine::Ref<engine::GameObject> effectBtnMissile;
    engine::Ref<CarLogic> car;

    // Run state.
    engine::Ref<UIFaceLogic> curFace;
    float m_turbo_time = 0.0f;
    play_links::SoundHandle m_turboSound;
    std::int32_t m_turbo = 0;
    bool m_isturbo = false;
    std::int32_t m_haveMissileCount = 0;
    float m_deathTime = 0.0f;
    bool isDeath = false;
    float m_deathStartTime = 0.0f;
    bool m_isDeathStartAction = true;

    engine::Ref<UIResultDlg> resultDlg;
    engine::Ref<UIPauseDlg> pauseDlg;
    engine::Ref<UITalk> talk;
    engine::Ref<engine::GameObject> effect_crash;
    engine::Ref<engine::GameObject> effect_gameover;
    engine::Ref<engine::GameObject> effect_green;
    engine::Ref<engine::GameObject> effect_red;
    engine::Ref<engine::GameObject> effect_star;
    std::int32_t gold = 0;
    std::int32_t killMonster = 0;
    std::int64_t score = 0;
    std::vector<engine::Ref<engine::GameObject>> imgKeyInverse;
    engine::Ref<engine::GameObject> imgAddSpeed;  // optional
    engine::Ref<engine::GameObject> imgMinSpeed;  // optional
    engine::Ref<UIFeverTime> feverTime;
    bool m_isAddspeed = false;
    bool m_isMinSpeed = false;
    bool m_isKeyInverse = false;
    std::int64_t scorealarm = 100;
    std::int64_t m_showGold = 0;
    std::string m_sb;  // score label buffer, reused every frame

private:
    void RestartEffect(const engine::Ref<engine::GameObject>& effect, engine::Vector3 pos);
    void StartTurboSound();
    void DeathStep();
    bool IsTutorialOpen() const;
    bool IsResultOpen() const;
    bool IsPauseOpen() const;
};
