/*
 * Forwards spawning and despawning to the current pool, looked up on each call. With no pool,
 * spawning yields null, so callers must check, while despawning destroys the object instead of
 * keeping it.
 */
#include "ui/MoneyPoolHelper.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "ui/MoneyPool.h"

platform::GameObject* MoneyPoolHelper::SpawnMoney(const platform::Prefab& prefab, const platform::Vector3& position,
                                                  const platform::Quaternion& rotation, platform::Transform* parent) {
  MoneyPool* pool = MoneyPool::Instance();
  return pool != nullptr ? pool->Spawn(prefab, position, rotation, parent) : nullptr;
}

void MoneyPoolHelper::DespawnMoney(platform::GameObject& object) {
  if (MoneyPool* pool = MoneyPool::Instance()) {
    pool->Despawn(object);
  } else {
    platform::Destroy(object);
  }
}
