#pragma once

#include <memory>

#include "agents/IFisherman.h"
#include "agents/IFishingSite.h"
#include "core/IFishingTaskSite.h"
#include "core/IItemSource.h"
#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "items/ItemContainer.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "sites/Site.h"

struct ItemConfig;
class TriggerInteractRegion;

// The fishing pier: one fisher at a time (the keeper, or a fisher staff
// member) stands at its end and lands fish into the basket, one per catch
// interval, until the basket is full; taking fish lets it go on. The keeper
// starts by standing on the pier's region until the hold completes, and stops
// by moving or stepping off.
class FishingSite : public Site, public IItemSource, public Tamberlin::IFishingSite, public IFishingTaskSite {
 public:
  static constexpr float FirstCatchDelay = 0.3f;
  static constexpr float CatchFlightDelay = 0.15f;

  ::SiteType SiteType() const override { return ::SiteType::Fishing; }
  const SiteConfig* Config() const override { return &config; }
  Tamberlin::Data::SiteStateData* StateData() const override { return stateData.get(); }

  ::ItemType ItemType() const override { return ::ItemType::Fish; }
  ::ItemContainer* ItemContainer() const override { return fishItemContainer.Get(); }
  platform::Transform* FetchItemPoint() const override;

  platform::Transform& FisherStandPoint() const override;
  Tamberlin::IFisherman* CurrentFisher() const { return currentFisher.Get(); }
  // The catch routine's own liveness: false as soon as it ended, whichever way.
  bool IsFishing() const { return IsRoutineRunning(currentFishingCoroutine); }
  // Seconds from one fish to the next.
  float CatchInterval() const { return fishCatchDuration + config.FishingDuration; }
  int CatchCount() const { return catchCount; }

  bool IsAssignableToFisherStaff() const override;
  bool TryEnter(Tamberlin::IFisherman& fisher) override;
  bool TryLeave(Tamberlin::IFisherman& fisher) override;

  static void Describe(platform::Fields<FishingSite>& f);

  // Set on the template.
  FishingSiteConfig config;
  platform::Ref<::ItemContainer> fishItemContainer;
  platform::Ref<platform::Transform> fetchItemPoint;
  platform::Ref<TriggerInteractRegion> interactRegion;
  platform::Ref<platform::Transform> fisherStandPoint;
  platform::Ref<platform::Transform> fishSpawnRoot;
  platform::Ref<platform::Transform> fishSpawnRegionCenterPoint;
  float fishSpawnRegionRadius = 1.0f;
  float fishCatchDuration = 0.5f;
  float fishCatchJumpHeight = 4.0f;
  platform::Ref<platform::GameObject> waterRippleFX;
  platform::Ref<platform::GameObject> waterSplashFX;
  // The region's icon, put away while someone fishes so it never hides the fisher.
  platform::Ref<platform::GameObject> regionIconRoot;

 protected:
  void InitializeConfigAndData() override;
  void Initialize() override;

 private:
  void StartFishing();
  void StopFishing();
  platform::Routine FishingRoutine();
  void CatchOneFish(Tamberlin::IFisherman& fisher);
  void OnPlayerHoldCompleted();
  void OnPlayerLeftRegion();

  std::shared_ptr<Tamberlin::Data::FishingSiteStateData> stateData;
  const ItemConfig* fishItemConfig = nullptr;
  platform::InterfaceRef<Tamberlin::IFisherman> currentFisher;
  platform::RoutineHandle currentFishingCoroutine;
  int catchCount = 0;
};
