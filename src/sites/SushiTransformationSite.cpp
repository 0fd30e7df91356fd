/*
 * Drives the two pipe animations of a transformation machine through the hooks its base calls. The
 * input pipe's animator is enabled just while the machine routine runs, and its speed is fitted to
 * the configured duration once, in Initialize. A pipe without a model or animator is skipped, so
 * production does not depend on the visuals.
 */
#include "sites/SushiTransformationSite.h"

#include "platform/anim/Animator.h"
#include "platform/data/Fields.h"

namespace {

platform::Animator* SushiTransformationSiteAnimatorOf(const platform::Ref<ModelAnimator>& model) {
  ModelAnimator* pipe = model.Get();
  return pipe != nullptr ? pipe->Animator() : nullptr;
}

}  // namespace

void SushiTransformationSite::Describe(platform::Fields<SushiTransformationSite>& f) {
  f.Base<TransformationSite>()
      .Add("inputPipeAnimator", &SushiTransformationSite::inputPipeAnimator)
      .Add("outputPipeAnimator", &SushiTransformationSite::outputPipeAnimator)
      .Add("referenceAnimationDuration", &SushiTransformationSite::referenceAnimationDuration);
}

void SushiTransformationSite::Initialize() {
  TransformationSite::Initialize();
  platform::Animator* animator = SushiTransformationSiteAnimatorOf(inputPipeAnimator);
  if (animator != nullptr && TransformationDuration() > 0.0f) {
    // Stretches the squeeze over the whole transformation: a reference of 1 s against a duration
    // of 4 s gives speed 0.25. The check above also keeps a zero duration out of the division.
    animator->SetFloat("SpeedMultiplier", referenceAnimationDuration / TransformationDuration());
    animator->SetEnabled(false);
  }
}

void SushiTransformationSite::OnMachineStarted() {
  if (platform::Animator* animator = SushiTransformationSiteAnimatorOf(inputPipeAnimator)) animator->SetEnabled(true);
}

void SushiTransformationSite::OnMachineStopped() {
  if (platform::Animator* animator = SushiTransformationSiteAnimatorOf(inputPipeAnimator)) {
    // Back at rest before it stops, so an idle pipe never stays swollen.
    animator->Play("Idle");
    // Evaluates the rest pose with no time passing; this has to come before the animator is
    // disabled.
    animator->Evaluate(0.0f);
    animator->SetEnabled(false);
  }
}

void SushiTransformationSite::OnTransformStarted() {
  if (platform::Animator* animator = SushiTransformationSiteAnimatorOf(inputPipeAnimator)) animator->Play("Transform");
}

void SushiTransformationSite::OnProductMade() {
  if (platform::Animator* animator = SushiTransformationSiteAnimatorOf(outputPipeAnimator)) animator->Play("SpitOut");
}

ItemMoveOption SushiTransformationSite::OutputFlight() const {
  // The delay comes on top of the flight: 0.2 s and 0.4 s put the nigiri on the tray about 0.6 s
  // after it is made.
  return ItemMoveOption{.Duration = OutputFlightDuration, .Delay = SpitOutDelay, .JumpHeight = SpitOutJumpHeight};
}
