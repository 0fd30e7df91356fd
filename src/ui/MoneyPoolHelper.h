#pragma once

#include "platform/core/Math.h"
#include "platform/data/Prefab.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// The money pool of the loaded scene, reached without holding it.
class MoneyPoolHelper {
 public:
  // Null when the scene has no pool.
  static platform::GameObject* SpawnMoney(const platform::Prefab& prefab, const platform::Vector3& position,
                                          const platform::Quaternion& rotation, platform::Transform* parent);
  static void DespawnMoney(platform::GameObject& object);
};
