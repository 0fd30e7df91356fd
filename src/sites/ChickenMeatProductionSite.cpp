/*
 * Lays eggs on a timer and tracks the chickens that come from them until they are picked up.
 * ProductionLoop calls TrySpawnEgg, which reserves an ID and hands the new chicken two callbacks:
 * OnEggHatched puts its item in the container, and OnChickenPickedUp frees the ID for a later egg.
 * occupiedIDBitSet and chickenCount describe the same chickens and have to change together.
 * InitializeConfigAndData has to run before Initialize, which starts the loop only when all
 * records are present.
 */
#include "sites/ChickenMeatProductionSite.h"

#include <algorithm>

#include "core/AudioAssistant.h"
#include "data/UpgradeState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "sites/PolymorphChicken.h"

void ChickenMeatProductionSite::AnimalSiteConfigEntry::Describe(platform::Fields<AnimalSiteConfigEntry>& f) {
  f.Add("EggPoint", &AnimalSiteConfigEntry::EggPoint).Add("IdlePoints", &AnimalSiteConfigEntry::IdlePoints);
}

void ChickenMeatProductionSite::Describe(platform::Fields<ChickenMeatProductionSite>& f) {
  f.Base<ProductionSite>()
      .Add("chickenContainerRoot", &ChickenMeatProductionSite::chickenContainerRoot)
      .Add("itemContainer", &ChickenMeatProductionSite::itemContainer)
      .Add("animalSiteConfigs", &ChickenMeatProductionSite::animalSiteConfigs);
}

void ChickenMeatProductionSite::InitializeConfigAndData() {
  LoadProductionRecords();
  config = dynamic_cast<const ChickenProductionSiteConfig*>(productionConfig);
  stateData = std::dynamic_pointer_cast<Tamberlin::Data::ChickenProductionSiteStateData>(productionState);
  // Only a record of the wrong type is reported here; a missing one leaves stateData null and is
  // caught in Initialize.
  if (productionState && !stateData) {
    platform::Log::Error("the chicken run '" + gameObject().Name() + "' has a record of another kind");
  }
}

// A configured limit of 40 gives 32, the width of occupiedIDBitSet; without a config it is 0 and
// nothing is laid.
int ChickenMeatProductionSite::ProductionLimit() const {
  // One bit per chicken ID.
  return config != nullptr ? std::min(config->ProductionLimit, 32) : 0;
}

void ChickenMeatProductionSite::Initialize() {
  ProductionSite::Initialize();
  ::ItemContainer* container = itemContainer.Get();
  // The loop and the subscription below use these pointers without testing them again, so
  // production does not start unless all are there.
  if (config == nullptr || !stateData || container == nullptr || itemConfig == nullptr) {
    platform::Log::Error("the chicken run '" + gameObject().Name() + "' lacks its records or its container");
    return;
  }
  stateSubscription = stateData->ObservableState()
                          .Subscribe([this] {
                            const FloatUpgradeConfig& table = config->ProductionIntervalUpgradeConfig;
                            // An empty table has no level to read, and the clamp below would get
                            // an upper bound of -1, under its lower one.
                            if (table.EntryCount() == 0) return;
                            const int level = stateData->ProductionIntervalUpgradeState
                                                  ? stateData->ProductionIntervalUpgradeState->CurrentUpgradeLevel
                                                  : 0;
                            // Levels past the table use its last entry: level 7 with 5 entries
                            // reads entry 4.
                            productionInterval = table.FloatValueAtLevel(std::clamp(level, 0, table.EntryCount() - 1));
                          })
                          .AddTo(*this);
  container->Initialize(ContainerType::Source, itemType, ProductionLimit());
  StartRoutine(ProductionLoop());
}

platform::Routine ChickenMeatProductionSite::ProductionLoop() {
  while (true) {
    TrySpawnEgg();
    // The interval is read on each pass, so an upgrade made during a wait counts from the next
    // wait.
    co_await platform::Wait(productionInterval);
  }
}

int ChickenMeatProductionSite::NextFreeID() const {
  // Searches downwards: with a limit of 4 and IDs 3 and 2 taken, the result is 1.
  for (int id = ProductionLimit() - 1; id >= 0; --id) {
    if (!occupiedIDBitSet.IsSet(id)) return id;
  }
  return -1;
}

void ChickenMeatProductionSite::TrySpawnEgg() {
  const int limit = ProductionLimit();
  if (chickenCount >= limit || limit <= 0) return;
  const int id = NextFreeID();
  if (id < 0) return;
  // animalSiteConfigs needs an entry for each ID below the limit. As the highest free ID comes
  // first, a limit of 4 with three entries already stops here at ID 3.
  if (id >= static_cast<int>(animalSiteConfigs.size())) {
    platform::Log::Error("the chicken run '" + gameObject().Name() + "' has no points for chicken " +
                         std::to_string(id));
    return;
  }
  platform::GameObject* made = platform::Instantiate(itemConfig->ObjectPrefab, chickenContainerRoot.Get());
  PolymorphChicken* chicken = made != nullptr ? made->GetComponent<PolymorphChicken>() : nullptr;
  // The item is tested here because OnEggHatched uses it without a test.
  if (chicken == nullptr || chicken->PickupableItem() == nullptr) {
    platform::Log::Error("the chicken meat template has no chicken");
    if (made != nullptr) platform::Destroy(*made);
    return;
  }
  // Reserved only once the chicken is known to be usable, so the failures above leave the ID free
  // for the next pass.
  occupiedIDBitSet.SetBit(id);
  chickenCount += 1;
  const AnimalSiteConfigEntry& entry = animalSiteConfigs[static_cast<size_t>(id)];
  platform::Transform& root = chickenContainerRoot.Get() != nullptr ? *chickenContainerRoot.Get() : Transform();
  // The callbacks hold a reference instead of this, so a chicken that outlives the site calls
  // nothing.
  const platform::Ref<ChickenMeatProductionSite> self(this);
  chicken->Initialize(
      id, root, entry.EggPoint.Get(), entry.IdlePoints,
      [self](PolymorphChicken& hatched) {
        if (ChickenMeatProductionSite* site = self.Get()) site->OnEggHatched(hatched);
      },
      [self](PolymorphChicken& picked) {
        if (ChickenMeatProductionSite* site = self.Get()) site->OnChickenPickedUp(picked);
      });
}

void ChickenMeatProductionSite::OnEggHatched(PolymorphChicken& chicken) {
  ::PickupableItem* item = chicken.PickupableItem();
  // The item joins the container before it is opened for pickup.
  if (::ItemContainer* container = itemContainer.Get()) container->AddItem(item);
  item->SetPickupableState(true);
}

void ChickenMeatProductionSite::OnChickenPickedUp(PolymorphChicken& chicken) {
  occupiedIDBitSet.ClearBit(chicken.ID());
  // Kept from falling below zero; a lower count lets the next pass of the loop lay again.
  chickenCount = std::max(chickenCount - 1, 0);
  if (AudioAssistant* audio = AudioAssistant::DirectInstance()) audio->Shot(SoundType::Chicken);
}
