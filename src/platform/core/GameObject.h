#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCastCache.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

// A node of the scene tree. Owns its Transform, its components and its children.
class GameObject : public Object {
 public:
  // Creates an object at the root of the active scene, or under `parent`.
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform& transform() { return *transformComponent; }
  const Transform& transform() const { return *transformComponent; }
  Scene* scene() const { return owningScene; }

  const std::string& tag() const { return tagName; }
  void SetTag(std::string value) { tagName = std::move(value); }
  bool CompareTag(std::string_view value) const { return tagName == value; }
  int layer() const { return layerIndex; }
  void SetLayer(int value) { layerIndex = value; }

  bool activeSelf() const { return isActiveSelf; }
  bool activeInHierarchy() const { return isActiveInHierarchy; }
  void SetActive(bool value);
  bool IsDestroyed() const { return destroyed; }
  bool IsDestroyQueued() const { return destroyQueued; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components) {
      if (auto* t = ComponentCast<T>(c.get()); t != nullptr && !c->IsDestroyed()) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components) {
      if (auto* t = ComponentCast<T>(c.get()); t != nullptr && !c->IsDestroyed()) out.push_back(t);
    }
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !isActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !isActiveInHierarchy) return;
    GetComponents(out);
    for (const auto& child : children) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
  // Room for `count` children, for a holder that objects are parented to and
  // taken from all day (a hand slot): the first one then asks the heap for nothing.
  void ReserveChildren(size_t count) { children.reserve(count); }
  GameObject* Parent() const { return parent; }
  // Child by name, or a path "a/b/c" below this object.
  GameObject* Find(std::string_view path) const;

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class SceneManager;

  GameObject(std::string name, Scene& scene);
  void Attach(std::unique_ptr<Component> component);
  void ChangeParent(GameObject* newParent, Scene* newScene);
  void UpdateActiveInHierarchy(bool parentActive);
  void RunDestroy();
  std::unique_ptr<GameObject> DetachChild(GameObject& child);
  void MoveToScene(Scene& scene);

  std::string tagName = "Untagged";
  int layerIndex = 0;
  bool isActiveSelf = true;
  bool isActiveInHierarchy = true;
  bool destroyed = false;
  bool destroyQueued = false;
  Scene* owningScene = nullptr;
  GameObject* parent = nullptr;
  Transform* transformComponent = nullptr;
  std::vector<std::unique_ptr<Component>> components;
  std::vector<std::unique_ptr<GameObject>> children;
};

template <class T>
T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}

}  // namespace platform
