// CharacterAnimator's state machine.
#include "gameplay/core/character_animator.h"

#include <cmath>

#include "engine/animation/animation_player.h"
#include "gameplay/core/required.h"

namespace Core {
namespace {

// Turns input and ground changes into a named animation state. SetInputValue and SetOnGrounded
// only set currentState_ and raise flag_; LateUpdate plays the state and clears flag_, so of
// several changes in one frame just the last is played.
const char* StateName(CharacterAnimator::State s) {
    switch (s) {
        case CharacterAnimator::State::Walk: return "Walk";
        case CharacterAnimator::State::Jump: return "Jump";
        case CharacterAnimator::State::Idle: break;
    }
    return "Idle";
}

}  // namespace

void CharacterAnimator::Awake() { Collaborators(*this, "Core.CharacterAnimator").Want(animator, "animator").Check(); }

void CharacterAnimator::Start() {
    if (animator) localScale_ = animator->transform().localScale();
    currentState_ = State::Idle;
    flag_ = true;
}

void CharacterAnimator::SetInputValue(int value) {
    inputValue_ = value;
    if (value != 0) {
        // The absolute value drops the old facing first: a scale of -2 with input 1 becomes 2 * 1
        // = 2.
        const float x = std::abs(localScale_.x) * float(value);
        if (x != localScale_.x) {
            localScale_.x = x;
            if (animator) animator->transform().SetLocalScale(localScale_);
        }
        if (currentState_ == State::Idle) {
            currentState_ = State::Walk;
            flag_ = true;
        }
    } else if (currentState_ == State::Walk) {
        currentState_ = State::Idle;
        flag_ = true;
    }
}

void CharacterAnimator::SetOnGrounded(bool value) {
    // groundedValue_ starts false, so a character that begins in the air does not enter Jump until
    // it has landed once.
    if (value == groundedValue_) return;
    groundedValue_ = value;
    if (value) {
        // Idle has to come first because SetInputValue leaves Jump alone; with input 1 held it
        // then moves Idle on to Walk.
        currentState_ = State::Idle;
        SetInputValue(inputValue_);
    } else {
        currentState_ = State::Jump;
    }
    flag_ = true;
}

void CharacterAnimator::LateUpdate() {
    if (!flag_) return;
    if (animator) animator->Play(StateName(currentState_));
    flag_ = false;
}

}  // namespace Core
