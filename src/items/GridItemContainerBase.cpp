#include "items/GridItemContainerBase.h"

#include <algorithm>
#include <functional>

#include "platform/core/Transform.h"

using platform::Vector3;

void GridItemContainerBase::SetLayout(const Vector3& spacing, const platform::Vector2Int& columnsAndRows,
                                      int visualCapacity) {
  itemSpacing = spacing;
  baseColumnAndRowCount = columnsAndRows;
  visualItemCapacity = visualCapacity;
}

int GridItemContainerBase::HighestVisualLayerIndex() const {
  const int perLayer = baseColumnAndRowCount.x * baseColumnAndRowCount.y;
  if (visualItemCapacity <= 0 || perLayer <= 0) return 0;
  return (visualItemCapacity - 1) / perLayer;
}

Vector3 GridItemContainerBase::GetPositionAtIndex(int index) const { return PlaceAt(index, false); }

Vector3 GridItemContainerBase::GetClampedPositionAtIndex(int index) const { return PlaceAt(index, true); }

Vector3 GridItemContainerBase::PlaceAt(int index, bool clampLayer) const {
  // A block authored without columns or rows is read as a single column.
  const int columns = std::max(1, baseColumnAndRowCount.x);
  const int perLayer = columns * std::max(1, baseColumnAndRowCount.y);
  int layer = index / perLayer;
  const int rest = index % perLayer;
  if (clampLayer) layer = std::min(layer, HighestVisualLayerIndex());
  const int row = rest / columns;
  const int column = rest % columns;
  const Vector3 local(itemSpacing.x * static_cast<float>(column), itemSpacing.y * static_cast<float>(layer),
                      itemSpacing.z * static_cast<float>(row));
  return transform().TransformPoint(local);
}

namespace {
// The landing of an item on its place. The shown flag is part of the type, so
// the capture is two weak references and fits in the function's own storage:
// a pile that fills all day never asks the heap for its landings.
template <bool Shown>
std::function<void()> GridItemContainerBaseLanding(platform::Ref<GridItemContainerBase> self,
                                                   platform::Ref<Item> landed) {
  return [self, landed] {
    GridItemContainerBase* container = self.Get();
    Item* arrived = landed.Get();
    if (container == nullptr || arrived == nullptr) return;
    arrived->SetParentTransform(&container->transform(), false);
    if constexpr (!Shown) arrived->SetVisibility(false);
  };
}
}  // namespace

void GridItemContainerBase::FlyToPlace(Item& item, int index, const ItemMoveOption& option) {
  const bool shown = index < visualItemCapacity;
  const Vector3 target = shown ? GetPositionAtIndex(index) : GetClampedPositionAtIndex(index);
  const platform::Ref<GridItemContainerBase> self(this);
  const platform::Ref<Item> landed(item);
  item.MoveToFixed(target, transform().rotation(), option,
                   shown ? GridItemContainerBaseLanding<true>(self, landed)
                         : GridItemContainerBaseLanding<false>(self, landed));
}

void GridItemContainerBase::Describe(platform::Fields<GridItemContainerBase>& f) {
  f.Base<ItemContainer>()
      .Add("itemSpacing", &GridItemContainerBase::itemSpacing)
      .Add("baseColumnAndRowCount", &GridItemContainerBase::baseColumnAndRowCount)
      .Add("visualItemCapacity", &GridItemContainerBase::visualItemCapacity);
}
