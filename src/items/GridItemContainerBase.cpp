#include "items/GridItemContainerBase.h"

#include <algorithm>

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

void GridItemContainerBase::FlyToPlace(Item& item, int index, const ItemMoveOption& option) {
  const bool shown = index < visualItemCapacity;
  const Vector3 target = shown ? GetPositionAtIndex(index) : GetClampedPositionAtIndex(index);
  item.MoveToFixed(target, transform().rotation(), option,
                   [self = platform::Ref<GridItemContainerBase>(this), landed = platform::Ref<Item>(item), shown] {
                     GridItemContainerBase* container = self.Get();
                     Item* arrived = landed.Get();
                     if (container == nullptr || arrived == nullptr) return;
                     arrived->SetParentTransform(&container->transform(), false);
                     if (!shown) arrived->SetVisibility(false);
                   });
}

void GridItemContainerBase::Describe(platform::Fields<GridItemContainerBase>& f) {
  f.Base<ItemContainer>()
      .Add("itemSpacing", &GridItemContainerBase::itemSpacing)
      .Add("baseColumnAndRowCount", &GridItemContainerBase::baseColumnAndRowCount)
      .Add("visualItemCapacity", &GridItemContainerBase::visualItemCapacity);
}
