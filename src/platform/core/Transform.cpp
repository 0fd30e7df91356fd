/*
 * Works out world poses from local ones up the parent chain and turns world values back into local
 * ones when they are set. The local pose is what is stored; the world matrix and rotation are
 * caches filled on demand, so a change to local values has to be followed by Moved. Parent and
 * child links live in GameObject, and sibling order is the order of the owning list.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

Transform* Transform::parent() const {
  GameObject* p = gameObject().Parent();
  return p == nullptr ? nullptr : &p->transform();
}

// Points are scaled, then rotated, then moved. Asking the parent through this method fills its
// cache too, which keeps the rule that a node with nothing cached has no cached descendants.
Matrix4 Transform::LocalToWorldMatrix() const {
  if ((cached & WorldMatrix) != 0) return worldMatrix;
  const Matrix4 local =
      glm::translate(Matrix4(1.0f), localPos) * glm::mat4_cast(localRot) * glm::scale(Matrix4(1.0f), localScl);
  const Transform* p = parent();
  worldMatrix = p == nullptr ? local : p->LocalToWorldMatrix() * local;
  cached |= WorldMatrix;
  return worldMatrix;
}

void Transform::ForgetWorldPose() {
  cached = 0;
  for (const auto& child : gameObject().Children()) child->transform().Moved();
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p == nullptr ? localPos : p->TransformPoint(localPos);
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* p = parent();
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local 2.
  localPos = p == nullptr ? world : p->InverseTransformPoint(world);
  Moved();
}

Quaternion Transform::rotation() const {
  if ((cached & WorldRotation) != 0) return worldRotation;
  const Transform* p = parent();
  // Normalizing at each level keeps rounding errors from building up down a deep hierarchy.
  worldRotation = p == nullptr ? localRot : glm::normalize(p->rotation() * localRot);
  cached |= WorldRotation;
  return worldRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = parent();
  localRot = glm::normalize(p == nullptr ? world : glm::inverse(p->rotation()) * world);
  Moved();
}

// Multiplies axis by axis and ignores rotation, so it is approximate under a rotated parent with
// uneven scale.
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p == nullptr ? localScl : p->lossyScale() * localScl;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  const Vector3 direction = worldTarget - position();
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(math::LookRotation(direction, worldUp));
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t == &other) return true;
  }
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent()) return;
  // IsChildOf counts the object itself, so parenting it to itself is refused too.
  if (newParent != nullptr && newParent->IsChildOf(*this)) {
    Log::Error("cannot parent '" + gameObject().Name() + "' under its own descendant");
    return;
  }
  // Read before the parent changes, as these getters go through the current parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  gameObject().ChangeParent(newParent == nullptr ? nullptr : &newParent->gameObject(), nullptr);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 parentScale = newParent == nullptr ? Vector3(1.0f) : newParent->lossyScale();
    // World scale 6 under a parent scale of 2 gives 3; a zero parent axis gives 0 rather than a
    // division by zero.
    for (int i = 0; i < 3; ++i) localScl[i] = parentScale[i] == 0.0f ? 0.0f : worldScale[i] / parentScale[i];
    Moved();
  }
}

int Transform::childCount() const { return static_cast<int>(gameObject().Children().size()); }

// An index out of range throws std::out_of_range; a negative one turns into a huge size_t and does
// the same.
Transform& Transform::GetChild(int index) const { return gameObject().Children().at(static_cast<size_t>(index))->transform(); }

namespace {
template <class List>
int IndexOf(const List& list, const GameObject* object) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == object) return static_cast<int>(i);
  }
  return -1;
}
template <class List>
void MoveTo(List& list, int from, int to) {
  if (from < 0) return;
  // The target counts positions after removal: moving A in A, B, C to 2 leaves B, C and inserts at
  // 2, giving B, C, A. SetAsLastSibling relies on the clamp.
  to = std::clamp(to, 0, static_cast<int>(list.size()) - 1);
  auto item = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(item));
}
}  // namespace

int Transform::GetSiblingIndex() const {
  GameObject& self = gameObject();
  if (GameObject* p = self.Parent()) return IndexOf(p->children, &self);
  return IndexOf(self.scene()->roots, &self);
}

void Transform::SetSiblingIndex(int index) {
  GameObject& self = gameObject();
  if (GameObject* p = self.Parent()) {
    MoveTo(p->children, IndexOf(p->children, &self), index);
  } else {
    MoveTo(self.scene()->roots, IndexOf(self.scene()->roots, &self), index);
  }
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = gameObject().Find(path);
  return found == nullptr ? nullptr : &found->transform();
}

}  // namespace platform
