#pragma once
// The play screen: the heads-up display and the life of one run. It owns the run's state (a
// RunState, handed to the car and the road) and shows it; the run fields and operations
// below are that state's, under the names the rest of the screen has always used.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "framework/MonoSingletonBase.h"
#include "game/RunState.h"
#include "ui/play/PlayLinks.h"
#include "ui/play/PlayWidgets.h"

class CarLogic;
class UIPauseDlg;
class UIResultDlg;
class UIResumeCount;
class UITutorialDlg;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UIPlayDlg : public MonoSingletonBase<UIPlayDlg>, private RunState::View {
public:
    UIPlayDlg() = default;
    // The run fields alias this screen's own state, which a copy could not re-aim; one play
    // screen per scene is built, never cloned.
    UIPlayDlg(const UIPlayDlg&) = delete;

    RunState& run() { return m_run; }
    const RunState& run() const { return m_run; }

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
    // A dialog is open, the count back from a pause runs, or the car is dead: gameplay stands
    // still.
    bool IsPause() const;
    // The 3-2-1 after a pause is on screen; the road waits and the play buttons do nothing.
    bool IsCounting() const;
    // The pause, result or tutorial dialog is open (it covers the HUD buttons).
    bool IsDialogOpen() const { return IsPauseOpen() || IsResultOpen() || IsTutorialOpen(); }
    void UpdateScoreAlarm();
    void ShowSaveFailure();
    bool TalkFree();
    // The run must know at once when a dialog opens or closes over the road.
    void RefreshDialogFlag();

    void OnClick_left();
    void OnClick_right();
    void OnClick_Tutorial();
    void OnClick_Pause();
    // The pause dialog's resume: it closes and the count starts.
    void ResumeFromPause();
    // Back key: closes the topmost dialog or opens the pause dialog.
    void ExitUpdate();

    bool isTurbo() const { return m_run.isTurbo(); }
    bool isAddSpeed() const { return m_run.isAddSpeed(); }
    bool isMinSpeed() const { return m_run.isMinSpeed(); }
    bool isKeyInverse() const { return m_run.isKeyInverse(); }
    std::int32_t missileCount() const { return m_run.missileCount(); }
    std::int32_t turboCount() const { return m_run.turboCount(); }
    float turboTime() const { return m_run.turboTime(); }
    float deathTime() const { return m_deathTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    static constexpr std::int32_t kMaxMissiles = RunState::kMaxMissiles;
    static constexpr std::int32_t kTurboStartCount = RunState::kTurboStartCount;

private:
    RunState m_run;  // declared before the aliases below, so they bind to a built state

public:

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
    // Shapes that carry what the gauge's colour alone would: a mark when all eight are filled,
    // stripes over the fill while the turbo runs (optional).
    engine::Ref<engine::GameObject> gaugeFullMark;
    engine::Ref<engine::Image> imgTurboStripes;
    engine::Ref<engine::GameObject> turboStripes;  // the stripes' object
    std::vector<engine::Ref<UIFaceLogic>> users;
    engine::Ref<engine::GameObject> uiTurboeffect;
    engine::Ref<UITutorialDlg> tutorial;
    std::vector<engine::Ref<engine::GameObject>> missileList;
    engine::Ref<engine::Image> imgBtnMissile;
    engine::Ref<engine::GameObject> effectBtnMissile;
    engine::Ref<CarLogic>& car = m_run.car;

    // Run state.
    engine::Ref<UIFaceLogic> curFace;
    float& m_turbo_time = m_run.m_turbo_time;
    play_links::SoundHandle m_turboSound;
    std::int32_t& m_turbo = m_run.m_turbo;
    bool& m_isturbo = m_run.m_isturbo;
    std::int32_t& m_haveMissileCount = m_run.m_haveMissileCount;
    float m_deathTime = 0.0f;
    bool& isDeath = m_run.isDeath;
    float m_deathStartTime = 0.0f;
    bool m_isDeathStartAction = true;

    engine::Ref<UIResultDlg> resultDlg;
    engine::Ref<UIPauseDlg> pauseDlg;
    engine::Ref<UIResumeCount> resumeCount;  // optional: without it play resumes at once
    engine::Ref<UITalk> talk;
    engine::Ref<engine::GameObject> effect_crash;
    engine::Ref<engine::GameObject> effect_gameover;
    engine::Ref<engine::GameObject> effect_green;
    engine::Ref<engine::GameObject> effect_red;
    engine::Ref<engine::GameObject> effect_star;
    std::int32_t& gold = m_run.gold;
    std::int32_t& killMonster = m_run.killMonster;
    std::int64_t& score = m_run.score;
    std::vector<engine::Ref<engine::GameObject>> imgKeyInverse;
    engine::Ref<engine::GameObject> imgAddSpeed;  // optional
    engine::Ref<engine::GameObject> imgMinSpeed;  // optional
    engine::Ref<UIFeverTime> feverTime;
    bool& m_isAddspeed = m_run.m_isAddspeed;
    bool& m_isMinSpeed = m_run.m_isMinSpeed;
    bool& m_isKeyInverse = m_run.m_isKeyInverse;
    std::int64_t& scorealarm = m_run.scorealarm;
    std::int64_t m_showGold = 0;
    std::string m_sb;  // score label buffer, reused every frame
    std::string m_talkText;  // talk bubble text buffer, reused by every message
    bool m_talkHeld = false;  // the bubble shows the save notice until it closes

private:
    // What the run tells the screen.
    void OnTurboStart() override;
    void OnTurboRenew() override;
    void OnTurboEnd() override;
    void OnGauge(float fill) override;
    void OnMissiles() override { ResetMissile(); }
    void OnAddSpeed(bool on) override;
    void OnMinSpeed(bool on) override;
    void OnKeyInverse(bool on) override;
    void OnDeath() override;
    void OnScoreAlarm(std::int64_t score) override;
    void OnSpeedUp(float value) override;
    void OnFace(RunState::eFACE face) override;
    void OnEffect(RunState::eEFFECT effect, engine::Vector3 pos) override;

    void RestartEffect(const engine::Ref<engine::GameObject>& effect, engine::Vector3 pos);
    void StartTurboSound();
    void DeathStep();
    // Every way into the pause dialog; a count under way is abandoned.
    void OpenPause();
    bool IsTutorialOpen() const;
    bool IsResultOpen() const;
    bool IsPauseOpen() const;
};
