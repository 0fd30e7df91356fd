#pragma once

#include "platform/core/Ref.h"
#include "sites/ModelAnimator.h"
#include "sites/TransformationSite.h"

// The sushi bar: one product takes one item of every input (fish and
// seaweed), so an empty input keeps it waiting. The input pipe squeezes for
// one transformation and the output pipe pushes the nigiri onto the tray.
class SushiTransformationSite : public TransformationSite {
 public:
  static constexpr float SpitOutDelay = 0.2f;
  static constexpr float SpitOutJumpHeight = 0.1f;

  SushiTransformationSite() {
    inputItemTypes = {::ItemType::Fish, ::ItemType::SeaWeed};
    outputItemType = ::ItemType::Sushi;
  }

  platform::Ref<ModelAnimator> inputPipeAnimator;   // graph Pipe, state "Transform"
  platform::Ref<ModelAnimator> outputPipeAnimator;  // graph Pipe, state "SpitOut"
  float referenceAnimationDuration = ModelAnimator::PipeReferenceDuration;

  static void Describe(platform::Fields<SushiTransformationSite>& f);

 protected:
  int UsedInputCount() const override { return static_cast<int>(inputItemContainers.size()); }
  void Initialize() override;
  void OnMachineStarted() override;
  void OnMachineStopped() override;
  void OnTransformStarted() override;
  void OnProductMade() override;
  ItemMoveOption OutputFlight() const override;
};
