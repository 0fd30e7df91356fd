#pragma once

#include <vector>

#include "items/Item.h"
#include "items/ItemContainer.h"
#include "platform/core/Ref.h"

// The places shared by the grid, compact-grid and money layouts: a block of
// columns (x) by rows (z), filled row by row and then stacked layer by layer
// upwards (y). Only the first `visualItemCapacity` items are shown; later ones
// fly onto the top visible layer and are hidden there, still counted.
class GridItemContainerBase : public ItemContainer {
 public:
  // Code-built containers; prefabs author the same fields.
  void SetLayout(const platform::Vector3& spacing, const platform::Vector2Int& columnsAndRows, int visualCapacity);

  const platform::Vector3& ItemSpacing() const { return itemSpacing; }
  const platform::Vector2Int& BaseColumnAndRowCount() const { return baseColumnAndRowCount; }
  int VisualItemCapacity() const { return visualItemCapacity; }
  int HighestVisualLayerIndex() const;

  // World position of place `index`.
  platform::Vector3 GetPositionAtIndex(int index) const;
  // The same with the layer clamped to the highest visible one.
  platform::Vector3 GetClampedPositionAtIndex(int index) const;

  static void Describe(platform::Fields<GridItemContainerBase>& f);

 protected:
  // Appends `item` as place `list.size()` and flies it there: parented to the
  // container on arrival, and hidden as well beyond the visual capacity.
  template <class T>
  void AddToGrid(std::vector<platform::Ref<T>>& list, T& item, const ItemMoveOption& option) {
    const int index = static_cast<int>(list.size());
    list.emplace_back(item);
    FlyToPlace(item, index, option);
  }
  // Takes the last item out, showing it again if it was hidden. The item may be
  // none when it was destroyed while held.
  template <class T>
  T* TakeFromGrid(std::vector<platform::Ref<T>>& list) {
    const int index = static_cast<int>(list.size()) - 1;
    T* item = list.back().Get();
    list.pop_back();
    if (item != nullptr && index >= visualItemCapacity) item->SetVisibility(true);
    return item;
  }

  platform::Vector3 itemSpacing{0.5f, 0.25f, 0.5f};
  platform::Vector2Int baseColumnAndRowCount{2, 2};
  int visualItemCapacity = 0;

 private:
  void FlyToPlace(Item& item, int index, const ItemMoveOption& option);
  platform::Vector3 PlaceAt(int index, bool clampLayer) const;
};
