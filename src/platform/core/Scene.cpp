/*
 * Owns a scene's root objects through one list and takes them down in rounds. The references and
 * pointers handed out own nothing; AdoptRoot and DetachRoot pass ownership in and out.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace platform {

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateGameObject(std::string name) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), *this));
  GameObject& ref = *object;
  roots.push_back(std::move(object));
  return ref;
}

// For "Arm/Hand" a live root named Arm is searched for Hand; if it has none, the next root named
// Arm is tried.
GameObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots) {
    if (root->Name() != head || root->IsDestroyed()) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::DestroyAll() {
  // OnDestroy may create or destroy objects; repeat until the scene is empty.
  while (!roots.empty()) {
    // Moved out first, so objects created by OnDestroy join roots for the next round instead of
    // upsetting this loop.
    std::vector<std::unique_ptr<GameObject>> batch = std::move(roots);
    roots.clear();
    for (auto& root : batch) root->RunDestroy();
    batch.clear();
  }
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) { roots.push_back(std::move(object)); }

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; });
  if (it == roots.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots.erase(it);
  return owned;
}

}  // namespace platform
