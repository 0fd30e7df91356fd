/*
 * Keeps the input pipe's animation in step with the transformation machine. The speed is set once
 * at initialization; after that the animator is enabled while the machine runs, and each
 * transformation plays the squeeze from the Transform state. With no pipe model the hooks do
 * nothing.
 */
#include "sites/GrassTransformationSite.h"

#include "platform/anim/Animator.h"
#include "platform/data/Fields.h"

void GrassTransformationSite::Describe(platform::Fields<GrassTransformationSite>& f) {
  f.Base<TransformationSite>()
      .Add("inputPipeAnimator", &GrassTransformationSite::inputPipeAnimator)
      .Add("referenceAnimationDuration", &GrassTransformationSite::referenceAnimationDuration);
}

void GrassTransformationSite::Initialize() {
  TransformationSite::Initialize();
  ModelAnimator* pipe = inputPipeAnimator.Get();
  platform::Animator* animator = pipe != nullptr ? pipe->Animator() : nullptr;
  // Durations are checked above 0 when the configuration loads.
  if (animator != nullptr && TransformationDuration() > 0.0f) {
    // Stretches the squeeze over one transformation: a reference of 2 s and a transformation of 4
    // s give 0.5, half speed.
    animator->SetFloat("SpeedMultiplier", referenceAnimationDuration / TransformationDuration());
    animator->SetEnabled(false);
  }
}

void GrassTransformationSite::OnMachineStarted() {
  ModelAnimator* pipe = inputPipeAnimator.Get();
  if (platform::Animator* animator = pipe != nullptr ? pipe->Animator() : nullptr) animator->SetEnabled(true);
}

void GrassTransformationSite::OnMachineStopped() {
  ModelAnimator* pipe = inputPipeAnimator.Get();
  if (platform::Animator* animator = pipe != nullptr ? pipe->Animator() : nullptr) {
    // Back at rest before it stops, so an idle pipe never stays swollen.
    animator->Play("Idle");
    // Applies the Idle pose right now; once disabled on the next line, the animator would not get
    // round to it.
    animator->Evaluate(0.0f);
    animator->SetEnabled(false);
  }
}

void GrassTransformationSite::OnTransformStarted() {
  ModelAnimator* pipe = inputPipeAnimator.Get();
  if (platform::Animator* animator = pipe != nullptr ? pipe->Animator() : nullptr) animator->Play("Transform");
}
