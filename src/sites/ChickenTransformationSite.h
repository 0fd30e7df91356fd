#pragma once

#include "platform/core/Ref.h"
#include "sites/TransformationSite.h"

namespace platform {
class ParticleSystem;
}

// A cooking machine: the chicken kitchen (chicken meat to cooked chicken) and
// the grill (red meat to cooked meat). Raw food slides in without a hop, the
// stove puffs smoke while it cooks, and the dish slides out onto the tray.
class ChickenTransformationSite : public TransformationSite {
 public:
  ChickenTransformationSite() {
    inputItemTypes = {::ItemType::ChickenMeat};
    outputItemType = ::ItemType::CookedChicken;
  }

  platform::Ref<platform::ParticleSystem> smokeFX;

  static void Describe(platform::Fields<ChickenTransformationSite>& f);

 protected:
  ItemMoveOption InputFlight() const override;
  ItemMoveOption OutputFlight() const override;
  void OnTransformStarted() override;
};
