/*
 * Generates the primitive shapes and checks the geometry that drawing relies on: size, centring,
 * unit normals, winding and, for closed shapes, a surface without gaps. Cases() pairs each shape
 * with its expected bounds and with flags that switch the last checks on or off. The main test
 * walks each mesh triangle by triangle and tallies edges by rounded position as it goes. The
 * remaining tests cover sharing through the cache and the bounding radius.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/PrimitiveMeshes.h"

using platform::Mesh;
using platform::PrimitiveMeshes;
using platform::PrimitiveShape;
using platform::Vector3;

namespace {

// The flag closed turns on the edge count and convex turns on the outward-facing test. A torus is
// closed but not convex, and a plane is neither.
struct ShapeCase {
  const char* name;
  PrimitiveShape shape;
  Vector3 expectedSize;  // of the bounds
  bool closed;
  bool convex;
};

std::vector<ShapeCase> Cases() {
  // Expected sizes are full extents. The torus spans 2 * (1 + 0.25) = 2.5 across and 2 * 0.25 =
  // 0.5 in height; the tapered cylinder is as wide as its larger end, 2 * 0.5 = 1.
  return {
      {"Box", PrimitiveShape::Box({1.0f, 2.0f, 3.0f}), {1.0f, 2.0f, 3.0f}, true, true},
      {"RoundedBox", PrimitiveShape::RoundedBox({1.0f, 0.5f, 2.0f}, 0.2f), {1.0f, 0.5f, 2.0f}, true, true},
      {"Cylinder", PrimitiveShape::Cylinder(0.5f, 2.0f, 12), {1.0f, 2.0f, 1.0f}, true, true},
      {"TaperedCylinder", PrimitiveShape::TaperedCylinder(0.5f, 0.25f, 1.0f, 12), {1.0f, 1.0f, 1.0f}, true, true},
      {"Sphere", PrimitiveShape::Sphere(0.5f, 16, 10), {1.0f, 1.0f, 1.0f}, true, true},
      {"Capsule", PrimitiveShape::Capsule(0.25f, 1.5f, 12), {0.5f, 1.5f, 0.5f}, true, true},
      {"Cone", PrimitiveShape::Cone(0.5f, 1.0f, 12), {1.0f, 1.0f, 1.0f}, true, true},
      {"Plane", PrimitiveShape::Plane(4.0f, 2.0f), {4.0f, 0.0f, 2.0f}, false, false},
      {"Torus", PrimitiveShape::Torus(1.0f, 0.25f, 16, 8), {2.5f, 0.5f, 2.5f}, true, false},
      {"FacetedSphere", PrimitiveShape::Sphere(0.5f, 8, 6).Faceted(), {1.0f, 1.0f, 1.0f}, true, true},
  };
}

// Positions rounded so the duplicated seam vertices of a shape meet.
using VertexKey = std::tuple<long, long, long>;
// The grid is 0.0001 units wide, so 0.25 and 0.25001 both become 2500. Exact float keys would
// split such neighbours and make a closed surface look open.
VertexKey KeyOf(const Vector3& p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

}  // namespace

TEST(PrimitiveMeshes, EveryShapeIsWellFormed) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const platform::MeshPtr mesh = PrimitiveMeshes::Generate(c.shape);
    ASSERT_GT(mesh->TriangleCount(), 0u);
    ASSERT_EQ(mesh->Indices().size() % 3, 0u);

    const Vector3 size = mesh->LocalBounds().max - mesh->LocalBounds().min;
    EXPECT_NEAR(size.x, c.expectedSize.x, 0.02f);
    EXPECT_NEAR(size.y, c.expectedSize.y, 0.02f);
    EXPECT_NEAR(size.z, c.expectedSize.z, 0.02f);
    EXPECT_NEAR(glm::length(mesh->LocalBounds().center()), 0.0f, 1e-4f) << "shapes are centred";

    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    std::map<std::pair<VertexKey, VertexKey>, int> edgeUse;
    for (size_t i = 0; i < idx.size(); i += 3) {
      const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, cpos = v[idx[i + 2]].position;
      // The cross product's length is twice the triangle's area, so it is zero when corners
      // coincide or lie on one line. That must be ruled out before face is normalised below.
      const Vector3 face = glm::cross(b - a, cpos - a);
      ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
      // The winding agrees with the normals: the renderer culls by winding.
      for (int k = 0; k < 3; ++k) {
        const Vector3& n = v[idx[i + k]].normal;
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
        EXPECT_GT(glm::dot(glm::normalize(face), n), 0.0f) << "triangle " << i / 3 << " faces against its normals";
      }
      if (c.convex) {
        // A convex body centred on the origin has outward faces pointing the same way as their
        // centroids. This fails on the inner side of a torus, whose faces point towards its axis.
        const Vector3 centroid = (a + b + cpos) / 3.0f;
        EXPECT_GE(glm::dot(face, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
      }
      const VertexKey k[3] = {KeyOf(a), KeyOf(b), KeyOf(cpos)};
      for (int e = 0; e < 3; ++e) {
        const VertexKey from = k[e];
        const VertexKey to = k[(e + 1) % 3];
        // Neighbouring triangles may walk a shared edge in opposite directions, so the endpoints
        // are sorted to land both uses on one entry.
        ++edgeUse[from < to ? std::make_pair(from, to) : std::make_pair(to, from)];
      }
    }
    if (c.closed) {
      // Every edge of a closed surface borders exactly two triangles: no holes, no flaps.
      for (const auto& [edge, count] : edgeUse) ASSERT_EQ(count, 2) << "an open or doubled edge";
    }
  }
}

TEST(PrimitiveMeshes, EqualDescriptionsShareOneMesh) {
  // The cache outlives a single test, so it is emptied for CachedCount to start from zero. The
  // four requests then leave three entries: a and b share one, while c and d have their own.
  PrimitiveMeshes::ClearCache();
  const auto a = PrimitiveMeshes::Get(PrimitiveShape::Sphere(0.5f));
  const auto b = PrimitiveMeshes::Get(PrimitiveShape::Sphere(0.5f));
  const auto c = PrimitiveMeshes::Get(PrimitiveShape::Sphere(0.6f));
  const auto d = PrimitiveMeshes::Get(PrimitiveShape::Sphere(0.5f).Faceted());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(a, d);
  EXPECT_NE(a->Id(), c->Id());
  EXPECT_EQ(PrimitiveMeshes::CachedCount(), 3u);
}

TEST(PrimitiveMeshes, BoundingRadiusHoldsEveryVertex) {
  const auto mesh = PrimitiveMeshes::Generate(PrimitiveShape::Box({2.0f, 2.0f, 2.0f}));
  // The far corner of a box of side 2 is (1, 1, 1), at distance sqrt(3) from the centre.
  EXPECT_NEAR(mesh->BoundingRadius(), std::sqrt(3.0f), 1e-4f);
}
