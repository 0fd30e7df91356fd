#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

// Description of a generated mesh. Shapes are centred on the origin; round
// shapes stand along +y. Equal descriptions share one cached mesh, which is
// what lets the renderer batch a zone into few draw calls.
struct PrimitiveShape {
  enum class Kind : uint8_t { Box, RoundedBox, Cylinder, Sphere, Capsule, Cone, Plane, Torus };

  Kind kind = Kind::Box;
  Vector3 size{1.0f};      // Box, RoundedBox: full size; Plane: x and z
  float radius = 0.5f;     // bottom radius of Cylinder/Cone; Sphere, Capsule; corner of RoundedBox; ring of Torus
  float topRadius = 0.5f;  // Cylinder only: a different top radius makes a tapered cylinder
  float height = 1.0f;     // Cylinder, Capsule (total, caps included), Cone
  float tube = 0.1f;       // Torus: radius of the tube
  int segments = 0;        // around the axis; 0 picks a low-poly default
  int rings = 0;           // along the axis (Sphere, Capsule caps, RoundedBox corners, Torus tube)
  bool flat = false;       // faceted normals for a crisp low-poly look

  static PrimitiveShape Box(const Vector3& size);
  static PrimitiveShape RoundedBox(const Vector3& size, float cornerRadius);
  static PrimitiveShape Cylinder(float radius, float height, int segments = 0);
  static PrimitiveShape TaperedCylinder(float bottomRadius, float topRadius, float height, int segments = 0);
  static PrimitiveShape Sphere(float radius, int segments = 0, int rings = 0);
  static PrimitiveShape Capsule(float radius, float height, int segments = 0);
  static PrimitiveShape Cone(float radius, float height, int segments = 0);
  static PrimitiveShape Plane(float width, float depth);
  static PrimitiveShape Torus(float radius, float tube, int segments = 0, int sides = 0);

  PrimitiveShape Faceted() const {
    PrimitiveShape s = *this;
    s.flat = true;
    return s;
  }
  friend bool operator==(const PrimitiveShape&, const PrimitiveShape&) = default;
};

}  // namespace platform
