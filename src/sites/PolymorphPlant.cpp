/*
 * Holds a plant's state and shows it through the scale of graphicsTransform. Awake starts it
 * little and closed to pickup; later states come from outside through ChangeState, which lets
 * SwitchRoots choose the visible object before it sets or tweens the scale.
 */
#include "sites/PolymorphPlant.h"

#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"

void PolymorphPlant::Describe(platform::Fields<PolymorphPlant>& f) {
  f.Add("graphicsTransform", &PolymorphPlant::graphicsTransform)
      .Add("plantRoot", &PolymorphPlant::plantRoot)
      .Add("itemRoot", &PolymorphPlant::itemRoot)
      .Add("littleStateScale", &PolymorphPlant::littleStateScale)
      .Add("fullyGrownStateScale", &PolymorphPlant::fullyGrownStateScale)
      .Add("itemStateScale", &PolymorphPlant::itemStateScale)
      .Add("pickupableItem", &PolymorphPlant::pickupableItem);
}

void PolymorphPlant::Awake() {
  if (!pickupableItem) pickupableItem = GetComponent<::PickupableItem>();
  if (::PickupableItem* item = pickupableItem.Get()) item->SetPickupableState(false);
  // SwitchRoots does nothing in this class, so kinds that don't override it get their roots set
  // here.
  ShowPlant(true);
  ChangeState(State::Little);
}

void PolymorphPlant::ShowPlant(bool shown) {
  if (platform::GameObject* plant = plantRoot.Get()) plant->SetActive(shown);
  if (platform::GameObject* carried = itemRoot.Get()) carried->SetActive(!shown);
}

void PolymorphPlant::ChangeState(State next) {
  // A grow tween still running would go on overwriting the scale set below.
  platform::Tweens::KillOwnedBy(*this);
  state = next;
  SwitchRoots(next);
  platform::Transform* graphics = graphicsTransform.Get();
  // By now the state and the roots have changed, so a plant without graphics still keeps its state
  // right.
  if (graphics == nullptr) return;
  switch (next) {
    case State::Little:
      graphics->SetLocalScale(littleStateScale);
      break;
    case State::FullyGrown:
      platform::Tweens::Scale(*graphics, fullyGrownStateScale, GrowDuration).SetLink(*this);
      break;
    case State::Item:
      graphics->SetLocalScale(itemStateScale);
      break;
  }
}
