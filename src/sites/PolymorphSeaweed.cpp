#include "sites/PolymorphSeaweed.h"

#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"

void PolymorphSeaweed::Describe(platform::Fields<PolymorphSeaweed>& f) {
  f.Add("graphicsTransform", &PolymorphSeaweed::graphicsTransform)
      .Add("plantRoot", &PolymorphSeaweed::plantRoot)
      .Add("itemRoot", &PolymorphSeaweed::itemRoot)
      .Add("littleStateScale", &PolymorphSeaweed::littleStateScale)
      .Add("fullyGrownStateScale", &PolymorphSeaweed::fullyGrownStateScale)
      .Add("itemStateScale", &PolymorphSeaweed::itemStateScale)
      .Add("pickupableItem", &PolymorphSeaweed::pickupableItem);
}

void PolymorphSeaweed::Awake() {
  if (!pickupableItem) pickupableItem = GetComponent<::PickupableItem>();
  if (::PickupableItem* item = pickupableItem.Get()) item->SetPickupableState(false);
  ChangeState(State::Little);
}

void PolymorphSeaweed::ChangeState(State next) {
  platform::Tweens::KillOwnedBy(*this);
  state = next;
  const bool plantShown = next != State::Item;
  if (platform::GameObject* plant = plantRoot.Get()) plant->SetActive(plantShown);
  if (platform::GameObject* carried = itemRoot.Get()) carried->SetActive(!plantShown);
  platform::Transform* graphics = graphicsTransform.Get();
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
