/*
 * Lists the authored fields of the physics components and registers the component types by name.
 * Each Describe starts from its base class, so the mover's fields build on the capsule's, which
 * build on the collider's. The strings are the names files use, so they must stay stable even if
 * the members behind them are renamed.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/data/FieldCodec.h"
#include "platform/data/Fields.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void Collider::Describe(Fields<Collider>& f) {
  f.Add("isTrigger", &Collider::trigger).Add("center", &Collider::localCenter);
}

void SphereCollider::Describe(Fields<SphereCollider>& f) {
  f.Base<Collider>().Add("radius", &SphereCollider::sphereRadius);
}

void BoxCollider::Describe(Fields<BoxCollider>& f) { f.Base<Collider>().Add("size", &BoxCollider::boxSize); }

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
  f.Base<Collider>()
      .Add("radius", &CapsuleCollider::capsuleRadius)
      .Add("height", &CapsuleCollider::capsuleHeight)
      .Add("direction", &CapsuleCollider::axis);
}

void CharacterMover::Describe(Fields<CharacterMover>& f) {
  // Walk bounds are not among the fields; code sets them through SetWalkBounds.
  f.Base<CapsuleCollider>()
      .Add("stepOffset", &CharacterMover::step)
      .Add("slopeLimit", &CharacterMover::slope)
      .Add("staysOnNavMesh", &CharacterMover::useNavMesh)
      .Add("groundHeight", &CharacterMover::floorY);
}

// PhysicsBody is registered without a Describe here, as it has no fields of its own.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<PhysicsBody>("PhysicsBody");
  registry.Register<CharacterMover>("CharacterMover");
}

}  // namespace platform
