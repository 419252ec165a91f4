#pragma once
// The state of one run and its rules: dead or alive, the turbo gauge and timer, the three
// buff flags, the distance score, the run's gold and kills, the missile stock, and whether
// a dialog covers the road. The play screen owns one and shows it; the car, the buffs, the
// road and what stands on it get it handed when they are built or spawned, read it every
// frame and change it only through the operations below.
//
// What the screen must show in answer (a turbo start, the score alarm, a death, ...) reaches
// it through the View it installs; without one the rules run the same and nothing is shown.
#include <cstdint>

#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class CarLogic;

class RunState : public engine::Object {
  public:
    enum class eFACE { idle, debuff, fever };
    enum class eEFFECT { crash, gameover, green, red, star };

    // The screen's side. Called at the moment the rule fires, in the order of the rules.
    class View {
      public:
        virtual ~View() = default;
        // A fresh turbo: message, banner, shield, screen effect, sound, fever face.
        virtual void OnTurboStart() {}
        // A turbo item or continue during a turbo: sound and fever face only.
        virtual void OnTurboRenew() {}
        virtual void OnTurboEnd() {}
        virtual void OnGauge(float /*fill*/) {}
        virtual void OnMissiles() {}
        virtual void OnAddSpeed(bool /*on*/) {}
        virtual void OnMinSpeed(bool /*on*/) {}
        virtual void OnKeyInverse(bool /*on*/) {}
        virtual void OnDeath() {}
        virtual void OnScoreAlarm(std::int64_t /*score*/) {}
        // The car raised its base speed by `value` (the bubble says so).
        virtual void OnSpeedUp(float /*value*/) {}
        virtual void OnFace(eFACE /*face*/) {}
        virtual void OnEffect(eEFFECT /*effect*/, engine::Vector3 /*pos*/) {}
    };

    static constexpr std::int32_t kMaxMissiles = 3;
    static constexpr std::int32_t kTurboStartCount = 9;

    void SetView(View* view) { *m_view = view; }

    // Fills the gauge, and starts or renews the turbo. Kills during a turbo (`_over` false)
    // add nothing; a renewal gives 5 s to every car, the car's bonus applies only to a start.
    void AddTurbo(std::int32_t _add, bool _over);
    // A live frame of the turbo timer.
    void UpdateTurboTime(float dt);
    // One more missile, at most kMaxMissiles.
    void AddMissile();
    // Fires one if any is held; false with an empty stock.
    bool FireMissile();
    void SetDeath();
    // A continue: same run, fresh turbo; gold, kills, score, missiles and alarm stay.
    void ReStart();
    // The score follows the car's z, truncated toward zero.
    void UpdateScore();
    // The alarm fires once the score has reached both the best score and the threshold,
    // which then doubles.
    void UpdateScoreAlarm(std::int64_t bestScore);

    void OpenAddSpeed() { SetAddSpeed(true); }
    void CloseAddSpeed() { SetAddSpeed(false); }
    void OpenMinSpeed() { SetMinSpeed(true); }
    void CloseMinSpeed() { SetMinSpeed(false); }
    void OpenKeyInverse() { SetKeyInverse(true); }
    void CloseKeyInverse() { SetKeyInverse(false); }
    void SetFace(eFACE face);
    void ShowSpeedUp(float value);

    void SetEffect_crash(engine::Vector3 _pos) { Effect(eEFFECT::crash, _pos); }
    void SetEffect_gameover(engine::Vector3 _pos) { Effect(eEFFECT::gameover, _pos); }
    void SetEffect_green(engine::Vector3 _pos) { Effect(eEFFECT::green, _pos); }
    void SetEffect_red(engine::Vector3 _pos) { Effect(eEFFECT::red, _pos); }
    void SetEffect_star(engine::Vector3 _pos) { Effect(eEFFECT::star, _pos); }

    // How fast a collected coin rises; negative once the car is faster than 36.
    float GetGoldUp_speed() const;
    // Gameplay stands still: a dialog covers the road, the count back from a pause runs, or
    // the car is dead.
    bool IsPause() const { return isDialogOpen() || isDeath; }
    // The road is held: a dialog covers it, or the player is being counted back in.
    bool isDialogOpen() const { return m_isDialogOpen || m_isCounting; }
    // The screen says whether its pause, result or tutorial dialog is open.
    void SetDialogOpen(bool open) { m_isDialogOpen = open; }
    // The 3-2-1 after a pause: nothing to press, only to wait for.
    bool isCounting() const { return m_isCounting; }
    void SetCounting(bool counting) { m_isCounting = counting; }

    bool isTurbo() const { return m_isturbo; }
    bool isAddSpeed() const { return m_isAddspeed; }
    bool isMinSpeed() const { return m_isMinSpeed; }
    bool isKeyInverse() const { return m_isKeyInverse; }
    std::int32_t missileCount() const { return m_haveMissileCount; }
    std::int32_t turboCount() const { return m_turbo; }
    float turboTime() const { return m_turbo_time; }

    engine::Ref<CarLogic> car;  // the player car of the scene
    bool isDeath = false;
    float m_turbo_time = 0.0f;
    std::int32_t m_turbo = 0;
    bool m_isturbo = false;
    std::int32_t m_haveMissileCount = 0;
    std::int32_t gold = 0;         // picked up since the scene started
    std::int32_t killMonster = 0;  // monsters knocked away since the scene started
    std::int64_t score = 0;        // metres
    bool m_isAddspeed = false;
    bool m_isMinSpeed = false;
    bool m_isKeyInverse = false;
    std::int64_t scorealarm = 100;

  private:
    void SetAddSpeed(bool on);
    void SetMinSpeed(bool on);
    void SetKeyInverse(bool on);
    void Effect(eEFFECT effect, engine::Vector3 pos);
    void RefreshCarEffect();
    View& view() const;

    bool m_isDialogOpen = false;
    bool m_isCounting = false;
    // A copy is another run's state: it must not talk to this run's screen.
    engine::NotCopied<View*> m_view;
};
