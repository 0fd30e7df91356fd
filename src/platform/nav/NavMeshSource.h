#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

template <class T>
class Fields;

struct NavMeshBuildInput;

// Marks its object as part of the navigation mesh's input: a walkable ground
// piece (a box, walkable on its top, or a plane facing the object's up) or an
// obstacle whose footprint is cut out of the walkable area. Inactive objects
// and disabled sources are left out of a build.
class NavMeshSource : public Component {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<NavMeshSource>& f);

  enum class Kind { Walkable, Obstacle };
  enum class Shape { Box, Plane };

  NavMeshSource() { receivesUpdates = false; }

  Kind kind() const { return sourceKind; }
  void SetKind(Kind value) { sourceKind = value; }
  Shape shape() const { return sourceShape; }
  void SetShape(Shape value) { sourceShape = value; }
  // In the object's local space; a plane uses size.x by size.z.
  const Vector3& center() const { return localCenter; }
  void SetCenter(const Vector3& value) { localCenter = value; }
  const Vector3& size() const { return localSize; }
  void SetSize(const Vector3& value) { localSize = value; }

  // Adds this source's world-space geometry to `input`.
  void AppendTo(NavMeshBuildInput& input) const;

 private:
  Kind sourceKind = Kind::Walkable;
  Shape sourceShape = Shape::Box;
  Vector3 localCenter{0.0f};
  Vector3 localSize{1.0f};
};

}  // namespace platform
