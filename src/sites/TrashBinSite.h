#pragma once

#include "core/ITrashBinSite.h"
#include "items/ItemContainer.h"
#include "platform/core/Ref.h"
#include "sites/Site.h"

// The bin that swallows whatever is dropped into it: each item flies into the
// opening, one after another, and vanishes. Open from the start; it keeps no
// configuration and no saved record.
class TrashBinSite : public Site, public ITrashBinSite {
 public:
  static constexpr float DiscardFlightDuration = 0.5f;
  static constexpr float DiscardInterval = 0.1f;  // between two items taking off

  TrashBinSite() { unlockable = false; }

  ::SiteType SiteType() const override { return ::SiteType::TrashBin; }
  const SiteConfig* Config() const override { return nullptr; }
  Tamberlin::Data::SiteStateData* StateData() const override { return nullptr; }

  ItemContainer* TrashContainer() const override { return itemContainer.Get(); }
  // Where staff stand to discard; the bin itself when unset.
  platform::Transform& AgentStopPoint() const override;

  static void Describe(platform::Fields<TrashBinSite>& f);

 protected:
  void InitializeConfigAndData() override {}
  void Initialize() override;

 private:
  void EmptyBin();

 public:
  platform::Ref<ItemContainer> itemContainer;
  platform::Ref<platform::Transform> destroyPoint;
  platform::Ref<platform::Transform> agentStopPoint;
};
