/*
 * Reuses deactivated objects first in, first out, and instantiates the template only when no
 * usable one is left. The pool registers itself as the shared instance on waking.
 */
#include "ui/MoneyPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void MoneyPool::Awake() { instance = this; }

void MoneyPool::OnDestroy() {
  // Another pool may have registered since; its registration must survive this one's end.
  if (instance == this) instance.Reset();
}

platform::GameObject* MoneyPool::Spawn(const platform::Prefab& prefab, const platform::Vector3& position,
                                       const platform::Quaternion& rotation, platform::Transform* parent) {
  while (!_pool.empty()) {
    platform::Ref<platform::GameObject> pooled = _pool.front();
    _pool.pop_front();
    platform::GameObject* object = pooled.Get();
    // A pooled object can be destroyed while it waits; such entries are discarded and the next is
    // tried.
    if (object == nullptr || object->IsDestroyQueued()) continue;
    object->SetActive(true);
    object->transform().SetParent(parent, true);
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    return object;
  }
  return platform::Instantiate(prefab, position, rotation, parent);
}

void MoneyPool::Despawn(platform::GameObject& object) {
  _pool.emplace_back(object);
  object.SetActive(false);
}
