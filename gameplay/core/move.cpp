// Move: direction per frame, speed per fixed step, step sounds per late update.
#include "gameplay/core/move.h"

#include "engine/core/time.h"
#include "gameplay/core/required.h"
#include "gameplay/sound/game_sound.h"

namespace Core {

void Move::Awake() {
    body = GetComponent<engine::PhysicsBody>();
    ground = GetComponent<Ground>();
    inputController = GetComponent<InputController>();
    if (inputController) resetMove_ = inputController->OnResetMove.Add([this] { StopHorizontal(); });
    Collaborators(*this, "Core.Move")
        .Need(body, "PhysicsBody")
        .Need(ground, "Core.Ground")
        .Need(inputController, "Core.InputController")
        .Want(animator, "animator")
        .Check();
}

void Move::OnDestroy() {
    if (inputController) inputController->OnResetMove.Remove(resetMove_);
}

void Move::StopHorizontal() {
    if (body) body->SetVelocity({0, body->velocity().y});
}

void Move::Update() {
    const int d = inputController->RetrieveMoveInput();
    if (d == direction_) return;
    const int old = direction_;
    direction_ = d;
    if (animator) animator->SetInputValue(d);
    // Starting from a stand the first step sounds at once; a reversal restarts the interval.
    timerPlayAudio = old == 0 ? durationFootSound : 0;
}

void Move::FixedUpdate() {
    engine::Vec2 v = body->velocity();
    // The buttons are routed before the fixed steps of a frame and `direction_` only follows in the
    // frame update after them, so a step reads the input itself: a release that OnResetMove has just
    // stopped is never driven on at full speed for one more step.
    const int held = inputController->RetrieveMoveInput();
    if (held != 0) v.x = maxSpeed * float(held);
    body->SetVelocity(v);
}

void Move::LateUpdate() {
    if (direction_ == 0 || !ground->OnGround()) return;
    timerPlayAudio += engine::Time::deltaTime();
    if (timerPlayAudio > durationFootSound) {
        audioId = audioId + 1 > 2 ? 1 : audioId + 1;
        timerPlayAudio = 0;
        GameSound::PlayMove(audioId);
    }
}

}  // namespace Core
