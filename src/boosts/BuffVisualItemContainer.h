#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"
#include "util/VLBehaviour.h"

namespace platform {
class Transform;
template <class T>
class Fields;
}  // namespace platform

class BuffVisualItem;
struct BuffConfig;

// The play screen's buff row: one place per buff kind, always in the same
// order, and the button template of each kind.
class BuffVisualItemContainer : public VLBehaviour {
 public:
  std::vector<platform::Ref<platform::Transform>> buffItemSlots;  // by BuffType
  std::vector<platform::Prefab> buffVisualItemPrefabs;            // by BuffType

  static void Describe(platform::Fields<BuffVisualItemContainer>& f);

  // A fresh button for `config` in its kind's place (whatever was there goes);
  // none, with an error, when the row has no place or template for the kind.
  BuffVisualItem* SpawnBuff(const BuffConfig& config, bool isFree);
  BuffVisualItem* ItemAt(int slot) const;
};
