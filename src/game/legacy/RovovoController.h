#pragma once
// The runner of the old lane game: steers between five lanes, speeds up to its top forward
// speed, jumps, and loses a life (and half a second of control) on each obstacle tagged
// "Robo" it runs into. With no lives left it stays stunned for good.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"

namespace engine {
class Animator;
}

class RovovoController : public engine::Behaviour, public engine::ControllerColliderHitHandler {
public:
    static constexpr std::int32_t MinLane = -2;
    static constexpr std::int32_t MaxLane = 2;
    static constexpr float LaneWidth = 1.0f;
    static constexpr std::int32_t DefaultLife = 3;
    static constexpr float StunDuration = 0.5f;
    static constexpr const char* kObstacleTag = "Robo";

    std::int32_t Life() const { return life; }
    bool IsStan() const { return recoverTime > 0.0f || life <= 0; }
    // Lane changes and the jump need the feet on the ground and no stun.
    void MoveToLeft();
    void MoveToRight();
    void Jump();

    std::int32_t getTargetLane() const { return targetLane; }
    engine::Vector3 getMoveDirection() const { return moveDirection; }
    float getRecoverTime() const { return recoverTime; }
    bool isGrounded() const;

    void Awake() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    engine::Ref<engine::CharacterController> controller;
    engine::Ref<engine::Animator> animator;
    engine::Vector3 moveDirection{};  // local axes of the character
    std::int32_t targetLane = 0;
    std::int32_t life = DefaultLife;
    float recoverTime = 0.0f;

    // Editor fields (the scene sets them).
    float gravity = 0.0f;
    float speedZ = 0.0f;
    float speedX = 0.0f;
    float speedJump = 0.0f;
    float accelerationZ = 0.0f;

private:
    bool CanAct() const { return !IsStan() && isGrounded(); }
};
