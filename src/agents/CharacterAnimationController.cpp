/*
 * Turns requests for an animation kind into triggers, flags and weights on the character's
 * animator. The last kind asked for is shared by the methods, and PlayAnimation uses it to skip
 * repeats. External control silences PlayAnimation alone; the other setters still act. Without an
 * animator the requests do nothing to the pose.
 */
#include "agents/CharacterAnimationController.h"

#include "platform/core/GameObject.h"

namespace Tamberlin {

void CharacterAnimationController::Awake() {
  // An animator that is already assigned wins over the search.
  if (!characterAnimator) {
    characterAnimator =
        platform::Ref<platform::Animator>(gameObject().GetComponentInChildren<platform::Animator>(true));
  }
}

void CharacterAnimationController::FireTrigger(AnimationType type) {
  platform::Animator* animator = characterAnimator.Get();
  if (animator == nullptr) return;
  const int id = animationIDs[static_cast<size_t>(type)];
  animator->ResetTrigger(id);
  animator->SetTrigger(id);
}

void CharacterAnimationController::PlayAnimation(AnimationType type, bool forceUpdate) {
  if (IsExternallyControlled) return;
  if (type == currentAnimationType && !forceUpdate) return;
  currentAnimationType = type;
  FireTrigger(type);
  // The carry layer covers the arms, so it would hold them in the carry pose during the fall.
  if (type == AnimationType::Fall) SetCarryState(false);
}

void CharacterAnimationController::PlayAnimationExternalMode(AnimationType type) {
  currentAnimationType = type;
  if (type == AnimationType::Idle || type == AnimationType::Walk) {
    if (platform::Animator* animator = characterAnimator.Get()) animator->SetBool(Walking, type == AnimationType::Walk);
    return;
  }
  FireTrigger(type);
}

void CharacterAnimationController::SetWalking(bool walking) {
  if (platform::Animator* animator = characterAnimator.Get()) animator->SetBool(Walking, walking);
  // This also re-arms PlayAnimation: after Angry1, SetWalking(false) stores Idle, so a second
  // Angry1 fires without being forced.
  currentAnimationType = walking ? AnimationType::Walk : AnimationType::Idle;
}

void CharacterAnimationController::SetCarryState(bool carry) {
  if (platform::Animator* animator = characterAnimator.Get()) animator->SetLayerWeight(CarryLayer, carry ? 1.0f : 0.0f);
}

void CharacterAnimationController::SetWalkSpeed(float speed) {
  if (platform::Animator* animator = characterAnimator.Get()) animator->SetFloat(walkSpeedMultiplierID, speed);
}

}  // namespace Tamberlin
