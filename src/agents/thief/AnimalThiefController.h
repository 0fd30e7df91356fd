#pragma once

#include "agents/thief/ThiefController.h"
#include "core/IAnimalThief.h"
#include "platform/core/InterfaceRef.h"

class IZooSite;

namespace Tamberlin {

// Poses as a visitor at an enclosure, lifts one animal into a crate and
// runs. Caught, it drops the crate and the animal goes back into its
// enclosure. The enclosure saves the loss at once, so a thief that goes any
// other way than escaping (the zone unloads, the game quits mid-chase) puts
// the animal back too: only an escape loses it.
class AnimalThiefController : public ThiefController, public IAnimalThief {
 public:
  static constexpr float FallWait = 1.0f;
  static constexpr float CrateDropFlight = 0.3f;
  static constexpr float CrateDropWait = 0.6f;

  platform::Ref<platform::GameObject> poofFX;

  ThiefType Type() const override { return ThiefType::Animal; }
  void Initialize(IZooSite& zooSite) override;
  void GiveBackBeforeUnload() override;
  IZooSite* TargetZooSite() const;
  bool HoldsStolenAnimal() const { return stolen && !returned; }

  static void Describe(platform::Fields<AnimalThiefController>& f);

 protected:
  bool Begin() override;
  bool TakeLoot() override;
  platform::Routine CaughtRoutine(platform::InterfaceRef<IThiefCatcher> catcher) override;
  void OnEscaped() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // Back into the enclosure, or, when it is going away, into the saved record.
  void ReturnAnimal();

  platform::InterfaceRef<IZooSite> zooSite;
  int zooSiteID = 0;
  bool stolen = false;
  bool returned = false;
};

}  // namespace Tamberlin
