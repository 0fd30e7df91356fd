/*
 * Grows a floor patch to expandedScale on enter and shrinks it back to 1 on exit, both over 0.2 s.
 * It also holds the container that the player's code reads; no exchange happens here.
 */
#include "player/ItemContainerInteractRegion.h"

#include "platform/tween/Tweens.h"

void ItemContainerInteractRegion::SetItemContainer(::ItemContainer* container) { itemContainer = container; }

void ItemContainerInteractRegion::OnEnter() {
  if (!playRegionExpandAnimation || !expandableRegionTransform) return;
  // Stops the opposite tween, so stepping on and off quickly does not leave two of them pulling at
  // the patch.
  platform::Tweens::KillOwnedBy(*this);
  platform::Tweens::Scale(*expandableRegionTransform, expandedScale, 0.2f).SetLink(*this);
}

void ItemContainerInteractRegion::OnExit() {
  if (!playRegionExpandAnimation || !expandableRegionTransform) return;
  platform::Tweens::KillOwnedBy(*this);
  platform::Tweens::Scale(*expandableRegionTransform, 1.0f, 0.2f).SetLink(*this);
}

void ItemContainerInteractRegion::Describe(platform::Fields<ItemContainerInteractRegion>& f) {
  f.Base<InteractRegion>()
      .Add("itemContainer", &ItemContainerInteractRegion::itemContainer)
      .Add("playRegionExpandAnimation", &ItemContainerInteractRegion::playRegionExpandAnimation)
      .Add("expandableRegionTransform", &ItemContainerInteractRegion::expandableRegionTransform)
      .Add("expandedScale", &ItemContainerInteractRegion::expandedScale);
}
