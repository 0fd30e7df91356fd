#pragma once

#include <memory>
#include <vector>

#include "core/IItemSource.h"
#include "data/ItemType.h"
#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "items/ItemContainer.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "sites/Site.h"

struct ItemConfig;
class Item;

// A machine that turns food into other food: raw items dropped into its
// inputs fly into the machine, and after the configured time a product comes
// out onto the output tray, where the keeper and feed staff take it. It works
// whenever every input holds something and the tray has room, and starts in
// the frame an input or the tray publishes a state that allows it.
//
// Nothing of the production is saved: after a reload the machine is idle and
// its containers are empty. A machine whose configuration record is missing
// stays closed.
class TransformationSite : public Site, public IItemSource {
 public:
  static constexpr float InputFlightDuration = 0.4f;
  static constexpr float OutputFlightDuration = 0.4f;
  static constexpr float ProductInterval = 0.6f;  // from one product made to the next taken in

  ::SiteType SiteType() const override { return ::SiteType::FoodTransform; }
  const SiteConfig* Config() const override { return config; }
  Tamberlin::Data::SiteStateData* StateData() const override { return stateData.get(); }

  ::ItemType ItemType() const override { return outputItemType; }
  ::ItemContainer* ItemContainer() const override { return outputItemContainer.Get(); }
  platform::Transform* FetchItemPoint() const override;

  // The machine routine's own liveness: true from its start to its last step.
  bool IsTransformationRunning() const { return IsRoutineRunning(machineRoutine); }
  float TransformationDuration() const { return config != nullptr ? config->TransformationDuration : 0.0f; }
  // Products this machine has made since it opened.
  int ProductCount() const { return productCount; }

  static void Describe(platform::Fields<TransformationSite>& f);

 protected:
  void Awake() override;
  void InitializeConfigAndData() override;
  void Initialize() override;

  // How many input containers the variant uses (the first ones).
  virtual int UsedInputCount() const { return 1; }
  // The variant's moves around the routine.
  virtual void OnMachineStarted() {}
  virtual void OnMachineStopped() {}
  virtual void OnTransformStarted() {}
  // The flight of a taken input item to the machine; it is destroyed on arrival.
  virtual ItemMoveOption InputFlight() const;
  // The flight of a new product onto the tray.
  virtual ItemMoveOption OutputFlight() const;
  virtual void OnProductMade() {}
  // Whether the routine continues: no used input empty and the tray not full.
  bool CanContinue() const;

  // Tries to start the machine; nothing when it runs.
  void DoTransform();

 public:
  std::vector<::ItemType> inputItemTypes;
  ::ItemType outputItemType = ::ItemType::Any;
  std::vector<platform::Ref<::ItemContainer>> inputItemContainers;
  platform::Ref<::ItemContainer> outputItemContainer;
  platform::Ref<platform::Transform> fetchItemPoint;
  platform::Ref<platform::Transform> inputTransformationPoint;
  platform::Ref<platform::Transform> outputTransformationPoint;

 protected:
  const TransformationSiteConfig* config = nullptr;
  std::shared_ptr<Tamberlin::Data::TransformationSiteStateData> stateData;
  const ItemConfig* outputItemConfig = nullptr;

 private:
  platform::Routine MachineRoutine();
  // Takes one item from each used input, in order, up to the first empty one; false when none was taken.
  bool TakeInputs();
  void MakeOutput();
  bool StayClosed();

  bool recordsLoaded = false;
  bool closedForGood = false;
  platform::RoutineHandle machineRoutine;
  int productCount = 0;
};
