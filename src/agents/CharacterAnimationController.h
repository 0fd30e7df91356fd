#pragma once

#include <array>
#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Tamberlin {

// The animation front end of every humanoid character: game code asks for an
// animation kind, this sets the animator's triggers and parameters.
class CharacterAnimationController : public platform::Component {
 public:
  enum class AnimationType : int32_t {
    Idle = 0,
    Walk = 1,
    Angry1 = 2,
    Angry2 = 3,
    Catch = 4,
    WalkRob = 5,
    Fall = 6,
    FishIdle = 7,
    FishReel = 8,
  };
  static constexpr int AnimationTypeCount = 9;

  // Trigger ids per AnimationType, then the ids of the walking flag and the
  // walk speed; the lower-case names are the ones character code knows them by.
  // NOLINTNEXTLINE(readability-identifier-naming)
  static constexpr std::array<int, AnimationTypeCount> animationIDs{
      platform::Animator::StringToHash("Idle"),    platform::Animator::StringToHash("Walk"),
      platform::Animator::StringToHash("Angry 1"), platform::Animator::StringToHash("Angry 2"),
      platform::Animator::StringToHash("Catch"),   platform::Animator::StringToHash("WalkRob"),
      platform::Animator::StringToHash("Fall"),    platform::Animator::StringToHash("FishIdle"),
      platform::Animator::StringToHash("FishReel")};
  static constexpr int Walking = platform::Animator::StringToHash("Walking");
  // NOLINTNEXTLINE(readability-identifier-naming)
  static constexpr int walkSpeedMultiplierID = platform::Animator::StringToHash("WalkSpeedMultiplier");
  static constexpr int CarryLayer = 1;

  platform::Ref<platform::Animator> characterAnimator;
  bool IsExternallyControlled = false;

  // Ignored while externally controlled, and when `type` is already playing
  // unless forced.
  void PlayAnimation(AnimationType type, bool forceUpdate = false);
  // For the site that drives the character (fishing): Idle and Walk set the
  // walking flag, other kinds fire their trigger.
  void PlayAnimationExternalMode(AnimationType type);
  void SetWalking(bool walking);
  void SetCarryState(bool carry);
  void SetWalkSpeed(float speed);

  AnimationType CurrentAnimationType() const { return currentAnimationType; }

 protected:
  void Awake() override;

 private:
  void FireTrigger(AnimationType type);

  AnimationType currentAnimationType = AnimationType::Idle;
};

}  // namespace Tamberlin
