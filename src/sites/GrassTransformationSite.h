#pragma once

#include "platform/core/Ref.h"
#include "sites/ModelAnimator.h"
#include "sites/TransformationSite.h"

// The grass machine: grass goes into the hopper, a squeeze runs down the pipe
// for exactly one transformation, and a tuft drops onto the tray.
class GrassTransformationSite : public TransformationSite {
 public:
  GrassTransformationSite() {
    inputItemTypes = {::ItemType::Grass};
    outputItemType = ::ItemType::GrassTuft;
  }

  platform::Ref<ModelAnimator> inputPipeAnimator;  // graph Pipe
  float referenceAnimationDuration = ModelAnimator::PipeReferenceDuration;

  static void Describe(platform::Fields<GrassTransformationSite>& f);

 protected:
  void Initialize() override;
  void OnMachineStarted() override;
  void OnMachineStopped() override;
  void OnTransformStarted() override;
};
