/*
 * Reuses objects built from prefabs instead of destroying them. Spawn takes the newest live entry
 * from the list of that prefab's asset, or instantiates one and marks it with PooledObject.
 * Despawn reads that mark to find the list to return the object to, and parks the object under an
 * inactive holder. PoolListener components hear of both moves while their object is set active.
 */
#include "platform/data/ObjectPool.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {

// Used as a stack, so a listener that spawns from a pool reuses the storage:
// a warm pool spawns without allocating.
thread_local std::vector<Component*> objectPoolNotifyWalk;

void Notify(GameObject& object, bool spawned) {
  std::vector<Component*>& walk = objectPoolNotifyWalk;
  const size_t base = walk.size();
  object.GetComponentsInChildren(walk, true);
  const size_t end = walk.size();
  // Runs by index up to a fixed end, because a listener may spawn or despawn and so append to this
  // same vector, which can move its storage. The nested call cuts the vector back to its own base
  // before returning.
  for (size_t i = base; i < end; ++i) {
    if (auto* listener = dynamic_cast<PoolListener*>(walk[i])) {
      if (spawned) {
        listener->OnSpawned();
      } else {
        listener->OnDespawned();
      }
    }
  }
  walk.resize(base);
}

}  // namespace

GameObject& ObjectPool::Holder() {
  if (GameObject* h = holder.Get(); h != nullptr && !h->IsDestroyed()) return *h;
  GameObject& h = GameObject::Create("Pool " + poolName);
  h.SetActive(false);
  holder = &h;
  kept.clear();  // whatever was kept went with the old holder's scene
  return h;
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                              Transform* parent) {
  if (!prefab) {
    Log::Error("pool " + poolName + ": spawn of an empty prefab");
    return nullptr;
  }
  // Lists are keyed by the asset's address, so Prefab values that share one asset share one list.
  auto& list = kept[prefab.asset().get()];
  while (!list.empty()) {
    GameObject* object = list.back().Get();
    list.pop_back();
    if (object == nullptr || object->IsDestroyed()) continue;
    // Parent and pose are set before activation, so components are enabled in the final place.
    object->transform().SetParent(parent, false);
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    object->SetActive(true);
    Notify(*object, true);
    return object;
  }
  GameObject* object = Instantiate(prefab, position, rotation, parent);
  if (object == nullptr) return nullptr;
  auto& marker = object->AddComponent<PooledObject>();
  marker.poolName = poolName;
  marker.prefab = prefab;
  Notify(*object, true);
  return object;
}

void ObjectPool::Despawn(GameObject& object) {
  auto* marker = object.GetComponent<PooledObject>();
  if (marker == nullptr || marker->poolName != poolName) {
    Log::Warning("pool " + poolName + ": '" + object.Name() + "' did not come from this pool; destroying it");
    Destroy(object);
    return;
  }
  GameObject& h = Holder();
  // A second Despawn of a kept object stops here; otherwise it would be listed twice and could be
  // handed out to two callers.
  if (object.Parent() == &h) return;  // already kept
  Notify(object, false);
  object.SetActive(false);
  object.transform().SetParent(&h.transform(), false);
  kept[marker->prefab.asset().get()].emplace_back(&object);
}

size_t ObjectPool::CountInactive() const {
  size_t count = 0;
  for (const auto& [asset, list] : kept) {
    for (const auto& ref : list) count += ref.Get() != nullptr ? 1 : 0;
  }
  return count;
}

void ObjectPool::Clear() {
  for (auto& [asset, list] : kept) {
    for (auto& ref : list) {
      if (GameObject* object = ref.Get()) Destroy(*object);
    }
  }
  kept.clear();
}

ObjectPool& ObjectPools::Pool(std::string_view name) {
  auto it = pools.find(name);
  if (it == pools.end()) it = pools.emplace(std::string(name), std::make_unique<ObjectPool>(std::string(name))).first;
  return *it->second;
}

ObjectPool& ObjectPools::Get(std::string_view name) { return Engine::Current()->GetModule<ObjectPools>().Pool(name); }

}  // namespace platform
