#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// Position, rotation and scale of a GameObject relative to its parent.
class Transform final : public Component {
 public:
  Transform() { receivesUpdates = false; }

  const Vector3& localPosition() const { return localPos; }
  void SetLocalPosition(const Vector3& value) {
    localPos = value;
    Moved();
  }
  const Quaternion& localRotation() const { return localRot; }
  void SetLocalRotation(const Quaternion& value) {
    localRot = glm::normalize(value);
    Moved();
  }
  const Vector3& localScale() const { return localScl; }
  void SetLocalScale(const Vector3& value) {
    localScl = value;
    Moved();
  }
  Vector3 localEulerAngles() const { return math::ToEuler(localRot); }
  void SetLocalEulerAngles(const Vector3& degrees) {
    localRot = math::Euler(degrees);
    Moved();
  }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * math::Forward; }
  Vector3 up() const { return rotation() * math::Up; }
  Vector3 right() const { return rotation() * math::Right; }

  Matrix4 LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

  // Turns forward towards `worldTarget`.
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = math::Up);
  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRot * math::Euler(eulerDegrees)); }

  Transform* parent() const;
  // Moves this object under `newParent` (nullptr: scene root). With
  // worldPositionStays the world pose is kept, otherwise the local pose.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const;
  Transform& GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(childCount() < 0 ? 0 : 1 << 30); }
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  // The world pose of this object and everything under it must be worked out
  // again (its local pose or its parent changed). Called by GameObject too.
  void Moved() {
    if (cached != 0) ForgetWorldPose();
  }

 private:
  // The world matrix and rotation are kept until something moves: a static
  // prop costs one multiply for its whole life. A child's cache is valid only
  // while its parent's is, so forgetting stops at nodes that hold nothing.
  enum CachedPart : uint8_t { WorldMatrix = 1, WorldRotation = 2 };
  void ForgetWorldPose();

  Vector3 localPos{0.0f};
  Quaternion localRot = math::Identity();
  Vector3 localScl{1.0f};
  mutable Matrix4 worldMatrix{1.0f};
  mutable Quaternion worldRotation = math::Identity();
  mutable uint8_t cached = 0;
};

}  // namespace platform
