#pragma once

#include <deque>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// Banknote objects kept for reuse: a despawned one waits in line and is the
// next one handed out, whatever template asked.
class MoneyPool : public VLBehaviour {
 public:
  static MoneyPool* Instance() { return instance.Get(); }

  platform::GameObject* Spawn(const platform::Prefab& prefab, const platform::Vector3& position,
                              const platform::Quaternion& rotation, platform::Transform* parent);
  void Despawn(platform::GameObject& object);
  size_t PooledCount() const { return _pool.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline platform::Ref<MoneyPool> instance;
  std::deque<platform::Ref<platform::GameObject>> _pool;
};
