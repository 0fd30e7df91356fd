#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"

namespace platform {

// Components that want to know when a pool hands their object out or takes it back.
class PoolListener {
 public:
  virtual ~PoolListener() = default;
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}
};

// Marks an object made by a pool, with the template it was made from.
class PooledObject final : public Component {
 public:
  PooledObject() { receivesUpdates = false; }
  const std::string& PoolName() const { return poolName; }
  const Prefab& Template() const { return prefab; }

 private:
  friend class ObjectPool;
  std::string poolName;
  Prefab prefab;
};

// Inactive objects kept per template for reuse. Kept objects live under a
// holder object in the active scene, so they go when that scene unloads.
class ObjectPool {
 public:
  explicit ObjectPool(std::string name) : poolName(std::move(name)) {}

  const std::string& name() const { return poolName; }

  // A kept object of `prefab`, or a new one, placed at the pose under `parent`
  // and active. Null when the prefab cannot be built.
  GameObject* Spawn(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                    Transform* parent = nullptr);
  // Deactivates `object` and keeps it under the pool for the next Spawn of its
  // template. An object this pool did not make is destroyed instead.
  void Despawn(GameObject& object);

  // Kept (inactive) objects, all templates.
  size_t CountInactive() const;
  // Destroys every kept object.
  void Clear();

 private:
  GameObject& Holder();

  std::string poolName;
  Ref<GameObject> holder;
  std::map<const PrefabAsset*, std::vector<Ref<GameObject>>> kept;
};

// Every named pool of the engine ("Item", ...).
class ObjectPools : public EngineModule {
 public:
  explicit ObjectPools(Engine&) {}
  // The pool named `name`, created on first use.
  static ObjectPool& Get(std::string_view name);
  ObjectPool& Pool(std::string_view name);

 private:
  std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> pools;
};

}  // namespace platform
