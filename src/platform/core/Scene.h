#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

// A loaded scene: a named list of root objects.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : sceneName(std::move(name)), index(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return sceneName; }
  int buildIndex() const { return index; }

  GameObject& CreateGameObject(std::string name = "GameObject");
  const std::vector<std::unique_ptr<GameObject>>& RootObjects() const { return roots; }
  GameObject* Find(std::string_view path) const;

  // Destroys every object now, with OnDisable/OnDestroy. Used on unload.
  void DestroyAll();

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Transform;
  friend class Engine;

  void AdoptRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> DetachRoot(GameObject& object);

  std::string sceneName;
  int index;
  std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace platform
