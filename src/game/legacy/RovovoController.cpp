/*
 * Keys change only targetLane and the jump speed; Update then turns them into moveDirection and
 * hands that to the character controller, whose grounded state gates the next key. An obstacle hit
 * takes a life and starts recoverTime, which IsStan reads to block steering until it runs out.
 */
#include "game/legacy/RovovoController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::Key;

bool RovovoController::isGrounded() const {
    const engine::CharacterController* c = controller.get();
    return c && c->isGrounded();
}

void RovovoController::MoveToLeft() {
    if (CanAct() && targetLane > MinLane) targetLane -= 1;
}

void RovovoController::MoveToRight() {
    if (CanAct() && targetLane < MaxLane) targetLane += 1;
}

void RovovoController::Jump() {
    if (!CanAct()) return;
    moveDirection.y = speedJump;
    if (engine::Animator* a = animator.get()) a->SetTrigger("jump");
}

void RovovoController::Awake() {
    controller = gameObject()->GetComponent<engine::CharacterController>();
    animator = gameObject()->GetComponent<engine::Animator>();
}

void RovovoController::Update() {
    if (Input::GetKeyDown(Key::Left)) MoveToLeft();
    if (Input::GetKeyDown(Key::Right)) MoveToRight();
    if (Input::GetKeyDown(Key::Space)) Jump();

    const float dt = engine::Time::deltaTime();
    if (IsStan()) {
        // Knocked back: no running and no steering, but it still falls.
        moveDirection.x = 0.0f;
        moveDirection.z = 0.0f;
        recoverTime -= dt;
    } else {
        // A stun zeroes this speed, so the runner builds up again from rest afterwards.
        moveDirection.z = std::clamp(moveDirection.z + accelerationZ * dt, 0.0f, speedZ);
        const float laneX = static_cast<float>(targetLane) * LaneWidth;
        // Sideways speed follows the gap left: with speedX 10, a gap of 1 gives 10 units per
        // second and a gap of 0.2 gives 2, so the slide eases into the lane.
        moveDirection.x = (laneX - transform()->position().x) * speedX;
    }
    moveDirection.y -= gravity * dt;

    engine::CharacterController* c = controller.get();
    if (c) {
        c->Move(transform()->TransformDirection(moveDirection) * dt);
        // Without this reset gravity would pile up while standing, and stepping off an edge would
        // start at a high fall speed.
        if (c->isGrounded()) moveDirection.y = 0.0f;
    }
    if (engine::Animator* a = animator.get()) a->SetBool("run", moveDirection.z > 0.0f);
}

void RovovoController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // Hits during a stun cost nothing and leave the obstacle in place.
    if (IsStan()) return;
    engine::GameObject* other = hit.gameObject();
    if (!other || !other->CompareTag(kObstacleTag)) return;
    life -= 1;
    recoverTime = StunDuration;
    if (engine::Animator* a = animator.get()) a->SetTrigger("damage");
    engine::Destroy(other);
}
