#pragma once

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsShape.h"

namespace platform {

class GameObject;
template <class T>
class Fields;

// Base of the volumes the physics module knows. A trigger reports overlaps
// (OnTriggerEnter/OnTriggerExit on the components of both objects) and blocks
// nothing; a solid collider blocks character movers. The object's layer and
// the layer matrix of Physics decide which colliders meet.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger; }
  void SetTrigger(bool value) { trigger = value; }
  // Offset of the volume in the object's local space.
  const Vector3& center() const { return localCenter; }
  void SetCenter(const Vector3& value) { localCenter = value; }
  int layer() const;

  // The volume as it stands now in world space.
  virtual PhysicsShape WorldShape() const = 0;
  Bounds bounds() const { return WorldShape().bounds(); }

  // The object whose components hear this collider's events besides its own:
  // the nearest PhysicsBody or CharacterMover at or above it, else its own object.
  GameObject& attachedBody() const;

  // Authored fields ("isTrigger", "center"), for scene and prefab files.
  static void Describe(Fields<Collider>& f);

 protected:
  Collider() { receivesUpdates = false; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;

  Vector3 localCenter{0.0f};
  bool trigger = false;
  int registryIndex = -1;                  // place in Physics' live list, -1 when not live
  Ref<GameObject> body;                    // resolved on registration
  const GameObject* bodyParent = nullptr;  // parent seen when `body` was resolved
};

}  // namespace platform
