/*
 * Checks how requested animation kinds reach the animator: as triggers, as the walking flag, as
 * the carry layer's weight or as the walk speed. Every test starts with a new character on the
 * humanoid graph. A trigger is read straight after the call and the resulting state only after a
 * step, because stepping the animator uses the trigger up. The controller's own record of the
 * current kind is checked beside the animator, since some calls change one without firing the
 * other.
 */
#include <gtest/gtest.h>

#include "agents/CharacterAnimationController.h"
#include "agents/CharacterAnimatorGraphs.h"
#include "platform/anim/Animator.h"
#include "support/HeadlessEngine.h"

using platform::Animator;
using Tamberlin::CharacterAnimationController;
using Type = CharacterAnimationController::AnimationType;

namespace {

class CharacterAnimationControllerTest : public testing_support::HeadlessEngine {
 protected:
  CharacterAnimationControllerTest() {
    platform::GameObject& character = Create("Visitor");
    // Kept inactive until both components are on it, so the controller finds the animator when the
    // character becomes active.
    character.SetActive(false);
    animator = &character.AddComponent<Animator>(Tamberlin::CharacterAnimatorGraphs::Humanoid());
    controller = &character.AddComponent<CharacterAnimationController>();
    character.SetActive(true);
  }
  // The trigger ids are indexed by the enum's number, so their order has to follow AnimationType.
  bool TriggerSet(Type type) const {
    return animator->IsTriggerSet(CharacterAnimationController::animationIDs[static_cast<size_t>(type)]);
  }
  std::string_view State() const { return animator->GetCurrentStateInfo(0).name; }

  Animator* animator;
  CharacterAnimationController* controller;
};

}  // namespace

TEST_F(CharacterAnimationControllerTest, FindsItsAnimatorAndMapsEveryKindToItsTrigger) {
  EXPECT_EQ(controller->characterAnimator.Get(), animator);
  const std::pair<Type, const char*> states[] = {
      {Type::Walk, "Walk"},         {Type::Angry1, "Angry 1"},    {Type::Angry2, "Angry 2"},
      {Type::Catch, "Catch"},       {Type::WalkRob, "WalkRob"},   {Type::Fall, "Fall"},
      {Type::FishIdle, "FishIdle"}, {Type::FishReel, "FishReel"}, {Type::Idle, "Idle"}};
  for (const auto& [type, state] : states) {
    controller->PlayAnimation(type);
    EXPECT_TRUE(TriggerSet(type)) << state;
    Step();
    EXPECT_EQ(State(), state);
  }
}

TEST_F(CharacterAnimationControllerTest, TheCurrentKindIsNotFiredAgainUnlessForced) {
  // Makes Idle the current kind through the walking flag; the check two lines on also shows that
  // this leaves no Idle trigger set.
  controller->SetWalking(false);
  EXPECT_EQ(controller->CurrentAnimationType(), Type::Idle);
  controller->PlayAnimation(Type::Idle, false);
  EXPECT_FALSE(TriggerSet(Type::Idle));
  controller->PlayAnimation(Type::Idle, true);
  EXPECT_TRUE(TriggerSet(Type::Idle));
}

TEST_F(CharacterAnimationControllerTest, ExternalControlBlocksOnlyPlayAnimation) {
  controller->IsExternallyControlled = true;
  controller->PlayAnimation(Type::Catch);
  EXPECT_FALSE(TriggerSet(Type::Catch));
  // A blocked request leaves the recorded kind alone too, not just the trigger.
  EXPECT_EQ(controller->CurrentAnimationType(), Type::Idle);

  // The walking flag still gets through under external control, and the current kind follows it.
  controller->SetWalking(true);
  EXPECT_TRUE(animator->GetBool(CharacterAnimationController::Walking));
  EXPECT_EQ(controller->CurrentAnimationType(), Type::Walk);

  controller->PlayAnimationExternalMode(Type::FishReel);
  EXPECT_TRUE(TriggerSet(Type::FishReel));
  EXPECT_EQ(controller->CurrentAnimationType(), Type::FishReel);
  Step();
  EXPECT_EQ(State(), "FishReel");

  controller->PlayAnimationExternalMode(Type::Idle);
  EXPECT_FALSE(animator->GetBool(CharacterAnimationController::Walking)) << "Idle and Walk set the flag";
  EXPECT_FALSE(TriggerSet(Type::Idle)) << "and fire no trigger";
  // Half a second with the flag cleared, long enough for an unwanted way out of FishReel to show.
  Advance(0.5f);
  EXPECT_EQ(State(), "FishReel") << "standing still keeps fishing";
  controller->PlayAnimationExternalMode(Type::Walk);
  EXPECT_TRUE(animator->GetBool(CharacterAnimationController::Walking));
  Step();
  EXPECT_EQ(State(), "Walk") << "the walking flag leads out of fishing";
}

TEST_F(CharacterAnimationControllerTest, CarryWalkSpeedAndFalling) {
  controller->SetCarryState(true);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(CharacterAnimationController::CarryLayer), 1.0f);
  controller->SetWalkSpeed(1.7f);
  EXPECT_FLOAT_EQ(animator->GetFloat(CharacterAnimationController::walkSpeedMultiplierID), 1.7f);
  controller->PlayAnimation(Type::Fall);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(CharacterAnimationController::CarryLayer), 0.0f)
      << "a falling character drops its carry pose";
  // Raised again before it is lowered, so the zero below comes from SetCarryState and is not left
  // over from the fall.
  controller->SetCarryState(true);
  controller->SetCarryState(false);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(CharacterAnimationController::CarryLayer), 0.0f);
}

// Neither one-shot is followed by another request. The walking flag alone decides where the
// animator goes when the clip ends: set leads to Walk, cleared to Idle.
TEST_F(CharacterAnimationControllerTest, OneShotsReturnToWalkingOrStanding) {
  controller->SetWalking(true);
  controller->PlayAnimation(Type::Catch);
  Step();
  ASSERT_EQ(State(), "Catch");
  Advance(1.0f);
  EXPECT_EQ(State(), "Walk");
  controller->SetWalking(false);
  controller->PlayAnimation(Type::Angry1);
  Step();
  ASSERT_EQ(State(), "Angry 1");
  Advance(1.5f);
  EXPECT_EQ(State(), "Idle");
}
