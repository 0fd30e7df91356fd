/*
 * Adapts the general transformation site through its hooks: food moves in and out in straight
 * flights of their own durations, and smoke is played when a transformation starts.
 */
#include "sites/ChickenTransformationSite.h"

#include "platform/data/Fields.h"
#include "platform/render/ParticleSystem.h"

void ChickenTransformationSite::Describe(platform::Fields<ChickenTransformationSite>& f) {
  f.Base<TransformationSite>().Add("smokeFX", &ChickenTransformationSite::smokeFX);
}

ItemMoveOption ChickenTransformationSite::InputFlight() const {
  return ItemMoveOption{.Duration = InputFlightDuration, .Jump = false};
}

ItemMoveOption ChickenTransformationSite::OutputFlight() const {
  return ItemMoveOption{.Duration = OutputFlightDuration, .Jump = false};
}

void ChickenTransformationSite::OnTransformStarted() {
  // Smoke is optional. It is stopped before it is played, so a puff left from the previous round
  // is ended first.
  if (platform::ParticleSystem* smoke = smokeFX.Get()) {
    smoke->Stop();
    smoke->Play();
  }
}
