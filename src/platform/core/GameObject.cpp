#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject& GameObject::Create(std::string name, Transform* parent) {
  if (parent != nullptr) {
    GameObject& owner = parent->gameObject();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), *owner.owningScene));
    GameObject& ref = *object;
    ref.parent = &owner;
    ref.isActiveInHierarchy = owner.isActiveInHierarchy;
    owner.children.push_back(std::move(object));
    return ref;
  }
  Engine* engine = Engine::Current();
  return engine->Scenes().ActiveScene().CreateGameObject(std::move(name));
}

GameObject::GameObject(std::string name, Scene& scene) : owningScene(&scene) {
  SetName(std::move(name));
  auto t = std::make_unique<Transform>();
  transformComponent = t.get();
  t->owner = this;
  t->awoken = true;
  components.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components, so no component outlives its object's children.
  children.clear();
  while (!components.empty()) components.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner = this;
  components.push_back(std::move(component));
  if (isActiveInHierarchy && !destroyed) {
    c.RunAwake();
    if (c.isEnabled && isActiveInHierarchy && !c.destroyed) c.RunEnable();
  }
}

void GameObject::SetActive(bool value) {
  if (isActiveSelf == value) return;
  isActiveSelf = value;
  UpdateActiveInHierarchy(parent == nullptr || parent->isActiveInHierarchy);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && isActiveSelf && !destroyed;
  if (now == isActiveInHierarchy) return;
  isActiveInHierarchy = now;
  // Callbacks may add components or children; walk a snapshot.
  std::vector<Component*> snapshot;
  snapshot.reserve(components.size());
  for (auto& c : components) snapshot.push_back(c.get());
  for (Component* c : snapshot) {
    if (!isActiveInHierarchy && now) break;  // a callback deactivated us again
    if (now) {
      c->RunAwake();
      if (c->isEnabled && isActiveInHierarchy) c->RunEnable();
    } else {
      c->RunDisable();
    }
  }
  std::vector<Ref<GameObject>> kids;
  kids.reserve(children.size());
  for (auto& child : children) kids.emplace_back(child.get());
  for (auto& kid : kids) {
    if (GameObject* k = kid.Get(); k != nullptr && k->parent == this) k->UpdateActiveInHierarchy(isActiveInHierarchy);
  }
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node != nullptr) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (const auto& child : node->children) {
      if (child->Name() == head && !child->destroyed) {
        next = child.get();
        break;
      }
    }
    node = next;
  }
  return const_cast<GameObject*>(node == this ? nullptr : node);
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
  auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  children.erase(it);
  owned->parent = nullptr;
  owned->transform().Moved();
  return owned;
}

void GameObject::MoveToScene(Scene& scene) {
  owningScene = &scene;
  for (auto& child : children) child->MoveToScene(scene);
}

void GameObject::ChangeParent(GameObject* newParent, Scene* newScene) {
  std::unique_ptr<GameObject> self =
      parent != nullptr ? parent->DetachChild(*this) : owningScene->DetachRoot(*this);
  if (!self) return;
  if (newParent != nullptr) {
    parent = newParent;
    transform().Moved();
    MoveToScene(*newParent->owningScene);
    newParent->children.push_back(std::move(self));
  } else {
    parent = nullptr;
    Scene& target = newScene != nullptr ? *newScene : *owningScene;
    MoveToScene(target);
    target.AdoptRoot(std::move(self));
  }
  UpdateActiveInHierarchy(parent == nullptr || parent->isActiveInHierarchy);
}

void GameObject::RunDestroy() {
  if (destroyed) return;
  // OnDisable for the whole subtree first, then OnDestroy parent first.
  if (isActiveInHierarchy) UpdateActiveInHierarchy(false);
  destroyed = true;
  for (size_t i = 0; i < components.size(); ++i) components[i]->RunDestroy();
  for (size_t i = 0; i < children.size(); ++i) children[i]->RunDestroy();
}

}  // namespace platform
