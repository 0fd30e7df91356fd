/*
 * Builds the ground and walls of a navigation test as plain objects whose sources tell the mesh
 * builder what is walkable and what blocks; a wall also gets a collider of the same size.
 */
#include "support/NavScene.h"

#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"

namespace testing_support {

using platform::GameObject;
using platform::NavMeshSource;
using platform::Vector2;
using platform::Vector3;

GameObject& AddGround(const Vector2& center, const Vector2& size, float topY) {
  constexpr float Thickness = 0.2f;
  GameObject& ground = GameObject::Create("Ground");
  // The position is the slab's centre, so it sits half a thickness below the surface: topY 0 gives
  // a centre at y -0.1.
  ground.transform().SetPosition({center.x, topY - Thickness * 0.5f, center.y});
  auto& source = ground.AddComponent<NavMeshSource>();
  source.SetKind(NavMeshSource::Kind::Walkable);
  source.SetSize({size.x, Thickness, size.y});
  return ground;
}

GameObject& AddWall(const Vector3& center, const Vector3& size) {
  GameObject& wall = GameObject::Create("Wall");
  wall.transform().SetPosition(center);
  auto& source = wall.AddComponent<NavMeshSource>();
  source.SetKind(NavMeshSource::Kind::Obstacle);
  source.SetSize(size);
  wall.AddComponent<platform::BoxCollider>().SetSize(size);
  return wall;
}

}  // namespace testing_support
