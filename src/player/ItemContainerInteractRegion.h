#pragma once

#include "items/ItemContainer.h"
#include "platform/core/Ref.h"
#include "player/InteractRegion.h"

// Exposes a site's container to the player, who runs the exchange; the region
// itself only grows its floor patch while occupied.
class ItemContainerInteractRegion : public InteractRegion {
 public:
  ::ItemContainer* ItemContainer() const { return itemContainer.Get(); }
  void SetItemContainer(::ItemContainer* container);

  void OnEnter() override;
  void OnExit() override;

  static void Describe(platform::Fields<ItemContainerInteractRegion>& f);

 private:
  platform::Ref<::ItemContainer> itemContainer;
  bool playRegionExpandAnimation = false;
  platform::Ref<platform::Transform> expandableRegionTransform;
  float expandedScale = 1.2f;
};
