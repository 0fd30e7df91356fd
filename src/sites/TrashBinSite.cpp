/*
 * Empties its container whenever that reports holding something: EmptyBin takes the units out and
 * sends each item flying to one point, where it is destroyed. Initialize makes the container
 * accept any item type and sets up the subscription that drives this.
 */
#include "sites/TrashBinSite.h"

#include "items/Item.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"

void TrashBinSite::Describe(platform::Fields<TrashBinSite>& f) {
  f.Base<Site>()
      .Add("itemContainer", &TrashBinSite::itemContainer)
      .Add("destroyPoint", &TrashBinSite::destroyPoint)
      .Add("agentStopPoint", &TrashBinSite::agentStopPoint);
}

platform::Transform& TrashBinSite::AgentStopPoint() const {
  if (platform::Transform* point = agentStopPoint.Get()) return *point;
  return Transform();
}

void TrashBinSite::Initialize() {
  Site::Initialize();
  ItemContainer* container = itemContainer.Get();
  if (container == nullptr) {
    platform::Log::Error("the trash bin '" + gameObject().Name() + "' has no container");
    return;
  }
  container->Initialize(ContainerType::Sink, ::ItemType::Any);
  container->ObservableState()
      .Observe()
      .Where([](ItemContainer::ContainerState state) { return state != ItemContainer::ContainerState::Empty; })
      .Subscribe([this] { EmptyBin(); })
      .AddTo(*this);
}

void TrashBinSite::EmptyBin() {
  ItemContainer* container = itemContainer.Get();
  if (container == nullptr) return;
  const platform::Transform& target = destroyPoint.Get() != nullptr ? *destroyPoint.Get() : Transform();
  const platform::Vector3 position = target.position();
  const platform::Quaternion rotation = target.rotation();
  int index = 0;
  Item* item = nullptr;
  // The count is read once, so a single call removes at most what the bin held on entry, even if
  // the container changes meanwhile.
  for (int left = container->Count(); left > 0 && container->RemoveItem(item); --left) {
    if (item == nullptr) continue;  // a counted-only unit
    ItemMoveOption option;
    option.Duration = DiscardFlightDuration;
    // The third item waits 0.1 * 2 = 0.2 s and lands at 0.7 s. Counted-only units do not advance
    // the index, so they leave no gap.
    option.Delay = DiscardInterval * static_cast<float>(index++);
    // The item may be gone before it lands; the reference lets the callback notice.
    const platform::Ref<Item> flying(item);
    item->MoveToFixed(position, rotation, option, [flying] {
      if (Item* landed = flying.Get()) landed->DestroyItem(true);
    });
  }
}
