#include "sites/PolymorphGrass.h"

#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"

void PolymorphGrass::Describe(platform::Fields<PolymorphGrass>& f) {
  f.Add("graphicsTransform", &PolymorphGrass::graphicsTransform)
      .Add("plantRoot", &PolymorphGrass::plantRoot)
      .Add("itemRoot", &PolymorphGrass::itemRoot)
      .Add("littleStateScale", &PolymorphGrass::littleStateScale)
      .Add("fullyGrownStateScale", &PolymorphGrass::fullyGrownStateScale)
      .Add("itemStateScale", &PolymorphGrass::itemStateScale)
      .Add("pickupableItem", &PolymorphGrass::pickupableItem);
}

void PolymorphGrass::Awake() {
  if (!pickupableItem) pickupableItem = GetComponent<::PickupableItem>();
  if (::PickupableItem* item = pickupableItem.Get()) item->SetPickupableState(false);
  if (platform::GameObject* plant = plantRoot.Get()) plant->SetActive(true);
  if (platform::GameObject* carried = itemRoot.Get()) carried->SetActive(false);
  ChangeState(State::Little);
}

void PolymorphGrass::ChangeState(State next) {
  platform::Tweens::KillOwnedBy(*this);
  state = next;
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
