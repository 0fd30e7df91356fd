/*
 * Builds, activates, moves and tears down nodes of the scene tree. SetActive, ChangeParent and
 * RunDestroy all go through UpdateActiveInHierarchy, which stores the combined state on the node,
 * tells its components about a change and carries it down to the children. A node's owning pointer
 * sits in its parent's list or with its scene, and a move takes it out of one before handing it to
 * the other. RunDestroy only marks nodes and runs callbacks; it frees nothing.
 */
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
    // Copied without callbacks: the new object holds just its transform, and components added
    // later check this flag in Attach.
    ref.isActiveInHierarchy = owner.isActiveInHierarchy;
    owner.children.push_back(std::move(object));
    return ref;
  }
  Engine* engine = Engine::Current();
  return engine->Scenes().ActiveScene().CreateGameObject(std::move(name));
}

GameObject::GameObject(std::string name, Scene& scene) : owningScene(&scene) {
  SetName(std::move(name));
  // Room for the transform and the usual few components in one allocation.
  components.reserve(4);
  auto t = std::make_unique<Transform>();
  transformComponent = t.get();
  t->owner = this;
  t->ownerTransform = transformComponent;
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
  c.ownerTransform = transformComponent;
  components.push_back(std::move(component));
  if (isActiveInHierarchy && !destroyed) {
    c.RunAwake();
    // Awake may switch off the object or the component, or destroy it, so the state is read after
    // it.
    if (c.isEnabled && isActiveInHierarchy && !c.destroyed) c.RunEnable();
  }
}

void GameObject::SetActive(bool value) {
  if (isActiveSelf == value) return;
  isActiveSelf = value;
  // Under an inactive parent only the object's own flag changes: the combined state stays false
  // and no callback runs.
  UpdateActiveInHierarchy(parent == nullptr || parent->isActiveInHierarchy);
}

namespace {
// Snapshots of the walk below, kept as stacks so a nested walk (a callback
// that activates another object) reuses the same storage: showing and hiding
// objects every frame allocates nothing once the stacks have grown.
thread_local std::vector<Component*> gameObjectComponentWalk;
thread_local std::vector<Ref<GameObject>> gameObjectChildWalk;
}  // namespace

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && isActiveSelf && !destroyed;
  // An unchanged state ends the walk here, since children depend on their ancestors only through
  // this flag.
  if (now == isActiveInHierarchy) return;
  isActiveInHierarchy = now;
  // Callbacks may add components or children; walk a snapshot.
  std::vector<Component*>& componentWalk = gameObjectComponentWalk;
  const size_t componentBase = componentWalk.size();
  for (auto& c : components) componentWalk.push_back(c.get());
  const size_t componentEnd = componentWalk.size();
  for (size_t i = componentBase; i < componentEnd; ++i) {
    Component* c = componentWalk[i];
    if (!isActiveInHierarchy && now) break;  // a callback deactivated us again
    if (now) {
      c->RunAwake();
      if (c->isEnabled && isActiveInHierarchy) c->RunEnable();
    } else {
      c->RunDisable();
    }
  }
  // Drops only this walk's entries; those below the base belong to outer walks still running.
  componentWalk.resize(componentBase);
  std::vector<Ref<GameObject>>& childWalk = gameObjectChildWalk;
  const size_t childBase = childWalk.size();
  for (auto& child : children) childWalk.emplace_back(child.get());
  const size_t childEnd = childWalk.size();
  for (size_t i = childBase; i < childEnd; ++i) {
    // Copied out: a nested walk may grow the stack and move its entries.
    const Ref<GameObject> kid = childWalk[i];
    // A child that a callback destroyed or moved elsewhere is skipped. The current flag is passed
    // instead of `now`, so a reversal made by a callback reaches the children.
    if (GameObject* k = kid.Get(); k != nullptr && k->parent == this) k->UpdateActiveInHierarchy(isActiveInHierarchy);
  }
  childWalk.resize(childBase);
}

// Each round cuts one name off the path: "a/b" looks for "a" among the children, then for "b"
// below it. The first live match is final, so of two children named "a" only the first is
// searched. An empty path gives null.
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
  // Runs last, once the new parent is set: an active object put under an inactive parent gets its
  // RunDisable here.
  UpdateActiveInHierarchy(parent == nullptr || parent->isActiveInHierarchy);
}

void GameObject::RunDestroy() {
  if (destroyed) return;
  // OnDisable for the whole subtree first, then OnDestroy parent first.
  if (isActiveInHierarchy) UpdateActiveInHierarchy(false);
  // From here on UpdateActiveInHierarchy can only arrive at false, and a nested RunDestroy returns
  // at once.
  destroyed = true;
  for (size_t i = 0; i < components.size(); ++i) components[i]->RunDestroy();
  for (size_t i = 0; i < children.size(); ++i) children[i]->RunDestroy();
}

}  // namespace platform
