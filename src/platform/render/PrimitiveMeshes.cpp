/*
 * Turns shape descriptions into triangle meshes and shares them through a cache. GetScalable
 * reduces a shape to a unit form plus a scale, Get looks that form up by its key, and Generate
 * runs on a miss. Generate picks a Build function that appends vertices and faces to a Builder,
 * optionally facets the result, and moves the arrays into a Mesh. The Build functions need not
 * care about corner direction, because Builder::Triangle orients each face by its vertex normals.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <tuple>

namespace platform {

PrimitiveShape PrimitiveShape::Box(const Vector3& size) {
  PrimitiveShape s;
  s.kind = Kind::Box;
  s.size = size;
  return s;
}

PrimitiveShape PrimitiveShape::RoundedBox(const Vector3& size, float cornerRadius) {
  PrimitiveShape s;
  s.kind = Kind::RoundedBox;
  s.size = size;
  s.radius = cornerRadius;
  return s;
}

PrimitiveShape PrimitiveShape::Cylinder(float radius, float height, int segments) {
  return TaperedCylinder(radius, radius, height, segments);
}

PrimitiveShape PrimitiveShape::TaperedCylinder(float bottomRadius, float topRadius, float height, int segments) {
  PrimitiveShape s;
  s.kind = Kind::Cylinder;
  s.radius = bottomRadius;
  s.topRadius = topRadius;
  s.height = height;
  s.segments = segments;
  return s;
}

PrimitiveShape PrimitiveShape::Sphere(float radius, int segments, int rings) {
  PrimitiveShape s;
  s.kind = Kind::Sphere;
  s.radius = radius;
  s.segments = segments;
  s.rings = rings;
  return s;
}

PrimitiveShape PrimitiveShape::Capsule(float radius, float height, int segments) {
  PrimitiveShape s;
  s.kind = Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.segments = segments;
  return s;
}

PrimitiveShape PrimitiveShape::Cone(float radius, float height, int segments) {
  PrimitiveShape s;
  s.kind = Kind::Cone;
  s.radius = radius;
  // Together with Kind::Cone this describes a point at the top; Generate passes 0 for cones
  // whatever this field holds.
  s.topRadius = 0.0f;
  s.height = height;
  s.segments = segments;
  return s;
}

PrimitiveShape PrimitiveShape::Plane(float width, float depth) {
  PrimitiveShape s;
  s.kind = Kind::Plane;
  s.size = Vector3(width, 0.0f, depth);
  return s;
}

PrimitiveShape PrimitiveShape::Torus(float radius, float tube, int segments, int sides) {
  PrimitiveShape s;
  s.kind = Kind::Torus;
  s.radius = radius;
  s.tube = tube;
  s.segments = segments;
  // The sides of the tube travel in the rings field, which BuildTorus gets as its last argument.
  s.rings = sides;
  return s;
}

namespace {

constexpr float MeshTau = glm::two_pi<float>();

// Collects the vertices and indices of one mesh. Indices refer to the whole vertex list, so a
// Build function that computes them itself first notes the list's size as its base.
class Builder {
 public:
  uint32_t Vertex(const Vector3& p, const Vector3& n) {
    // A normal too short to normalise becomes straight up, which avoids dividing by zero.
    vertices.push_back({p, glm::length(n) > 1e-8f ? glm::normalize(n) : Vector3(0, 1, 0)});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  // Keeps the winding consistent with the normals: the geometric normal of
  // every triangle points the way its vertex normals do.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3& pa = vertices[a].position;
    const Vector3& pb = vertices[b].position;
    const Vector3& pc = vertices[c].position;
    const Vector3 cross = glm::cross(pb - pa, pc - pa);
    // The cross product is twice the triangle's area, and the limit applies to its square.
    // Dropping slivers here also lets Facet normalise the face normals of what remains.
    if (glm::dot(cross, cross) < 1e-14f) return;  // degenerate (pole caps)
    const Vector3 hint = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // The summed vertex normals tell which side is outside. If the face points the other way,
    // swapping two corners reverses it, so a, b, c becomes a, c, b.
    if (glm::dot(cross, hint) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // The corners must run round the outline, in either direction, since the split is along a to c.
  // Where two neighbouring corners coincide, as at a sphere's pole, one half is dropped and the
  // other remains.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Gives each triangle three vertices of its own carrying the face normal, since a shared vertex
  // can hold only one normal. A box goes from 24 vertices to 36. The corner order left by Triangle
  // makes the new normals point outwards.
  void Facet() {
    std::vector<MeshVertex> flatVertices;
    std::vector<uint32_t> flatIndices;
    flatVertices.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vector3 a = vertices[indices[i]].position;
      const Vector3 b = vertices[indices[i + 1]].position;
      const Vector3 c = vertices[indices[i + 2]].position;
      const Vector3 n = glm::normalize(glm::cross(b - a, c - a));
      for (const Vector3& p : {a, b, c}) {
        flatIndices.push_back(static_cast<uint32_t>(flatVertices.size()));
        flatVertices.push_back({p, n});
      }
    }
    // Replaced only now, because the loop above still reads the old arrays.
    vertices = std::move(flatVertices);
    indices = std::move(flatIndices);
  }

  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

void BuildBox(Builder& b, const Vector3& size) {
  const Vector3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    // The other two axes in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 n(0.0f);
      n[axis] = sign;
      // Each face gets its own four corners, as neighbouring faces need different normals for a
      // hard edge.
      uint32_t corner[4];
      const float cu[4] = {-1, 1, 1, -1};
      const float cv[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        Vector3 p;
        p[axis] = sign * h[axis];
        p[u] = cu[i] * h[u];
        p[v] = cv[i] * h[v];
        corner[i] = b.Vertex(p, n);
      }
      b.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
  }
}

void BuildPlane(Builder& b, const Vector3& size) {
  const float hx = size.x * 0.5f;
  const float hz = size.z * 0.5f;
  const Vector3 up(0, 1, 0);
  // The Vertex calls may run in any order; each index still belongs to its own corner, so the quad
  // comes out the same.
  b.Quad(b.Vertex({-hx, 0, -hz}, up), b.Vertex({-hx, 0, hz}, up), b.Vertex({hx, 0, hz}, up),
         b.Vertex({hx, 0, -hz}, up));
}

// Projects a cube's face grid onto a box with rounded edges and corners: every
// grid point is pushed out from the inner box by the corner radius.
void BuildRoundedBox(Builder& b, const Vector3& size, float cornerRadius, int cornerSteps) {
  const Vector3 outer = size * 0.5f;
  // The radius cannot pass the smallest half size: a 1 x 2 x 4 box asked for 0.8 gets 0.5. Beyond
  // that the inner box would turn inside out.
  const float r = std::clamp(cornerRadius, 0.0f, std::min({outer.x, outer.y, outer.z}));
  const Vector3 inner = outer - Vector3(r);
  // Grid lines along one axis, dense only in the rounded strips. Size 2, radius 0.5 and 2 steps
  // give -1, -0.75, -0.5, 0.5, 0.75, 1; the wide middle gap is the flat part.
  auto coordinates = [&](int axis) {
    std::vector<float> list;
    for (int i = 0; i <= cornerSteps; ++i) list.push_back(-outer[axis] + r * float(i) / float(cornerSteps));
    for (int i = 0; i <= cornerSteps; ++i) list.push_back(inner[axis] + r * float(i) / float(cornerSteps));
    return list;
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    const std::vector<float> lu = coordinates(u);
    const std::vector<float> lv = coordinates(v);
    for (float sign : {-1.0f, 1.0f}) {
      const uint32_t base = static_cast<uint32_t>(b.vertices.size());
      for (float cv : lv) {
        for (float cu : lu) {
          Vector3 q;
          q[axis] = sign * outer[axis];
          q[u] = cu;
          q[v] = cv;
          // The nearest point of the inner box. Over the flat part it differs from q only along
          // the face axis, so the vertex stays on the face; near edges and corners the direction
          // tilts and rounds the surface.
          const Vector3 core = glm::clamp(q, -inner, inner);
          Vector3 dir = q - core;
          // With radius 0 the inner box is the outer one and q lies on it, so the face's own
          // normal stands in.
          if (glm::length(dir) < 1e-6f) {
            dir = Vector3(0.0f);
            dir[axis] = sign;
          }
          dir = glm::normalize(dir);
          b.Vertex(core + dir * r, dir);
        }
      }
      const uint32_t stride = static_cast<uint32_t>(lu.size());
      for (uint32_t j = 0; j + 1 < lv.size(); ++j) {
        for (uint32_t i = 0; i + 1 < stride; ++i) {
          // The cu loop runs fastest, so a + 1 is the next point in the row and a + stride the one
          // above it in the next row.
          const uint32_t a = base + j * stride + i;
          b.Quad(a, a + 1, a + 1 + stride, a + stride);
        }
      }
    }
  }
}

// A ring of `segments` + 1 vertices (the seam is duplicated).
void BuildSide(Builder& b, float r0, float r1, float y0, float y1, int segments) {
  // Upward tilt of the side normal: 0 for a straight cylinder, 0.5 for a cone of radius 0.5 and
  // height 1. Vertex normalises the result.
  const float slope = (r0 - r1) / (y1 - y0);
  const uint32_t base = static_cast<uint32_t>(b.vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float a = MeshTau * float(i) / float(segments);
    const float c = std::cos(a);
    const float s = std::sin(a);
    const Vector3 n(c, slope, s);
    b.Vertex({r0 * c, y0, r0 * s}, n);
    if (r1 > 0.0f) {
      b.Vertex({r1 * c, y1, r1 * s}, n);
    } else {
      // Apex: one vertex per face, its normal halfway round the face.
      const float am = MeshTau * (float(i) + 0.5f) / float(segments);
      b.Vertex({0, y1, 0}, Vector3(std::cos(am), slope, std::sin(am)));
    }
  }
  for (int i = 0; i < segments; ++i) {
    // Each step added two vertices, bottom then top, so a and a + 1 are this column and a + 2 and
    // a + 3 the next. For a cone, a + 1 is the apex vertex made for this very face.
    const uint32_t a = base + 2 * i;
    if (r1 > 0.0f) {
      b.Quad(a, a + 1, a + 3, a + 2);
    } else {
      b.Triangle(a, a + 1, a + 2);
    }
  }
}

void BuildDisc(Builder& b, float r, float y, float facing, int segments) {
  // This is what leaves a cone without a top cap.
  if (r <= 0.0f) return;
  const Vector3 n(0, facing, 0);
  const uint32_t centre = b.Vertex({0, y, 0}, n);
  const uint32_t first = static_cast<uint32_t>(b.vertices.size());
  for (int i = 0; i < segments; ++i) {
    const float a = MeshTau * float(i) / float(segments);
    b.Vertex({r * std::cos(a), y, r * std::sin(a)}, n);
  }
  for (int i = 0; i < segments; ++i) {
    // The modulo closes the fan: with 14 segments the last triangle uses rim vertices 13 and 0. No
    // seam copy is needed, as the whole disc has one normal.
    b.Triangle(centre, first + i, first + (i + 1) % segments);
  }
}

void BuildCylinder(Builder& b, float r0, float r1, float height, int segments) {
  const float h = height * 0.5f;
  // Side and caps share no vertices, which keeps the rims sharp under smooth shading.
  BuildSide(b, r0, r1, -h, h, segments);
  BuildDisc(b, r0, -h, -1.0f, segments);
  BuildDisc(b, r1, h, 1.0f, segments);
}

// Latitude-longitude sphere; a capsule is a sphere split at the equator with
// its halves moved apart by the cylinder length.
void BuildSphereLike(Builder& b, float r, float cylinder, int segments, int rings) {
  const float half = cylinder * 0.5f;
  // Rings count latitude bands; capsules repeat the equator so the two halves join.
  std::vector<std::pair<float, float>> latitudes;  // (angle from the north pole, y shift)
  for (int j = 0; j <= rings; ++j) {
    const float theta = glm::pi<float>() * float(j) / float(rings);
    // The small allowance puts the equator in the northern half even if its angle rounds slightly
    // above a quarter turn.
    const bool north = theta <= glm::half_pi<float>() + 1e-5f;
    latitudes.emplace_back(theta, north ? half : -half);
    // The second equator, moved down, makes the band between the two the capsule's straight wall.
    // It needs an even ring count, which Generate ensures: 6 rings give 8 latitudes instead of 7.
    if (cylinder > 0.0f && 2 * j == rings) latitudes.emplace_back(theta, -half);
  }
  const uint32_t base = static_cast<uint32_t>(b.vertices.size());
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (const auto& [theta, shift] : latitudes) {
    for (int i = 0; i <= segments; ++i) {
      const float phi = MeshTau * float(i) / float(segments);
      const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      // The shift moves the position but not the normal, so shading runs smoothly from cap to
      // wall.
      b.Vertex(n * r + Vector3(0, shift, 0), n);
    }
  }
  for (uint32_t j = 0; j + 1 < latitudes.size(); ++j) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
      const uint32_t a = base + j * stride + i;
      // At the poles one edge of the quad shrinks to a point, and Triangle keeps just the half
      // that has an area.
      b.Quad(a, a + 1, a + 1 + stride, a + stride);
    }
  }
}

void BuildTorus(Builder& b, float ring, float tube, int segments, int sides) {
  const uint32_t base = static_cast<uint32_t>(b.vertices.size());
  // Both directions repeat their first vertex at the seam, so the quads need no wrap-around: 18
  // segments and 7 sides make 19 x 8 = 152 vertices.
  const uint32_t stride = static_cast<uint32_t>(sides + 1);
  for (int i = 0; i <= segments; ++i) {
    const float a = MeshTau * float(i) / float(segments);
    const Vector3 out(std::cos(a), 0, std::sin(a));
    for (int j = 0; j <= sides; ++j) {
      const float t = MeshTau * float(j) / float(sides);
      // The tube's cross-section circle, spanned by the outward direction and up. Both are unit
      // length and perpendicular, so n is already unit length.
      const Vector3 n = out * std::cos(t) + Vector3(0, std::sin(t), 0);
      b.Vertex(out * ring + n * tube, n);
    }
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
      const uint32_t a = base + i * stride + j;
      b.Quad(a, a + 1, a + 1 + stride, a + stride);
    }
  }
}

// Zero and negative counts both select the default.
int Or(int value, int fallback) { return value > 0 ? value : fallback; }

std::string Describe(const PrimitiveShape& s) {
  // Indexed by the Kind value, so the order must match the enum. The text only names the mesh: it
  // rounds numbers and omits segments and rings, so different meshes can have the same name.
  static constexpr const char* Names[] = {"Box",     "RoundedBox", "Cylinder", "Sphere",
                                          "Capsule", "Cone",       "Plane",    "Torus"};
  return fmt::format("{}({:.3g},{:.3g},{:.3g} r{:.3g}/{:.3g} h{:.3g} t{:.3g}){}", Names[static_cast<int>(s.kind)],
                     s.size.x, s.size.y, s.size.z, s.radius, s.topRadius, s.height, s.tube, s.flat ? " flat" : "");
}

using ShapeKey = std::tuple<int, float, float, float, float, float, float, float, int, int, bool>;

// The key holds all fields of the shape. A new field that affects geometry must be added here, or
// differing shapes would get the same mesh. Floats compare exactly, which is why GetScalable
// rounds its ratios, and fields a kind ignores still separate keys.
ShapeKey KeyOf(const PrimitiveShape& s) {
  return {static_cast<int>(s.kind),
          s.size.x,
          s.size.y,
          s.size.z,
          s.radius,
          s.topRadius,
          s.height,
          s.tube,
          s.segments,
          s.rings,
          s.flat};
}

std::map<ShapeKey, MeshPtr>& Cache() {
  // Built on first use. Its shared pointers keep cached meshes alive until ClearCache, even when
  // no renderer holds them.
  static std::map<ShapeKey, MeshPtr> cache;
  return cache;
}

}  // namespace

MeshPtr PrimitiveMeshes::Generate(const PrimitiveShape& s) {
  Builder b;
  switch (s.kind) {
    case PrimitiveShape::Kind::Box:
      BuildBox(b, s.size);
      break;
    case PrimitiveShape::Kind::RoundedBox:
      // For this kind, rings is the number of grid steps across each rounded strip.
      BuildRoundedBox(b, s.size, s.radius, Or(s.rings, 2));
      break;
    case PrimitiveShape::Kind::Cylinder:
      BuildCylinder(b, s.radius, s.topRadius, s.height, Or(s.segments, 14));
      break;
    case PrimitiveShape::Kind::Cone:
      BuildCylinder(b, s.radius, 0.0f, s.height, Or(s.segments, 14));
      break;
    case PrimitiveShape::Kind::Sphere:
      BuildSphereLike(b, s.radius, 0.0f, Or(s.segments, 14), Or(s.rings, 9));
      break;
    case PrimitiveShape::Kind::Capsule: {
      // The height includes both caps: radius 0.5 and height 2 leave a wall of 1. A height below
      // twice the radius gives a plain sphere.
      const float cylinder = std::max(0.0f, s.height - 2.0f * s.radius);
      // Rings count per cap, so doubling them covers both and puts a latitude exactly on the
      // equator.
      BuildSphereLike(b, s.radius, cylinder, Or(s.segments, 14), 2 * Or(s.rings, 3));
      break;
    }
    case PrimitiveShape::Kind::Plane:
      BuildPlane(b, s.size);
      break;
    case PrimitiveShape::Kind::Torus:
      BuildTorus(b, s.radius, s.tube, Or(s.segments, 18), Or(s.rings, 7));
      break;
  }
  // Faceting must come after the whole shape is built, as it rewrites both arrays.
  if (s.flat) b.Facet();
  return std::make_shared<Mesh>(Describe(s), std::move(b.vertices), std::move(b.indices));
}

MeshPtr PrimitiveMeshes::Get(const PrimitiveShape& shape) {
  auto& cache = Cache();
  const ShapeKey key = KeyOf(shape);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  MeshPtr mesh = Generate(shape);
  cache.emplace(key, mesh);
  return mesh;
}

namespace {
// Unit proportions are rounded so shapes meant to be alike share their mesh.
float Round(float v) { return std::round(v * 1e4f) / 1e4f; }
}  // namespace

MeshPtr PrimitiveMeshes::GetScalable(const PrimitiveShape& shape, Vector3& scale) {
  // The copy keeps segments, rings and flat, so shapes that differ in those do not share a mesh.
  PrimitiveShape unit = shape;
  // The cases that break early on a size of zero or less rely on this: the shape is then looked up
  // as given, at scale 1.
  scale = Vector3(1.0f);
  using Kind = PrimitiveShape::Kind;
  switch (shape.kind) {
    case Kind::Box:
    case Kind::Plane:
      // Any stretch of these stays exact.
      unit.size = Vector3(1.0f, shape.kind == Kind::Plane ? 0.0f : 1.0f, 1.0f);
      // A 2 x 1 x 3 box becomes the unit cube with that scale. A plane has no thickness, and a y
      // scale of 1 keeps the matrix from collapsing that axis.
      scale = Vector3(shape.size.x, shape.kind == Kind::Plane ? 1.0f : shape.size.y, shape.size.z);
      break;
    case Kind::Sphere:
      if (shape.radius <= 0.0f) break;
      unit.radius = 0.5f;
      scale = Vector3(2.0f * shape.radius);
      break;
    case Kind::Cylinder:
    case Kind::Cone:
      // Stretching along and across the axis keeps a (tapered) cylinder one.
      if (shape.radius <= 0.0f || shape.height <= 0.0f) break;
      unit.radius = 0.5f;
      // The top shrinks with the bottom: radii 2 and 1 become 0.5 and 0.25, and the scale of 4
      // restores them. Setting 0 for cones lets them share a key whatever their unused top radius.
      unit.topRadius = shape.kind == Kind::Cone ? 0.0f : Round(0.5f * shape.topRadius / shape.radius);
      unit.height = 1.0f;
      scale = Vector3(2.0f * shape.radius, shape.height, 2.0f * shape.radius);
      break;
    case Kind::Capsule:
      // Round ends only scale evenly: capsules of one proportion share.
      if (shape.radius <= 0.0f) break;
      unit.radius = 0.5f;
      // Radius 0.25 and height 1 give unit height 2 at scale 0.5.
      unit.height = Round(0.5f * shape.height / shape.radius);
      scale = Vector3(2.0f * shape.radius);
      break;
    case Kind::RoundedBox:
      if (shape.size.x <= 0.0f) break;
      // Everything is measured against x, because uneven scaling would distort the round corners:
      // 2 x 1 x 4 with radius 0.2 becomes 1 x 0.5 x 2 with 0.1, scaled by 2.
      unit.size = Vector3(1.0f, Round(shape.size.y / shape.size.x), Round(shape.size.z / shape.size.x));
      unit.radius = Round(shape.radius / shape.size.x);
      scale = Vector3(shape.size.x);
      break;
    case Kind::Torus:
      if (shape.radius <= 0.0f) break;
      // The unit ring has radius 1, not 0.5, so the scale is the radius itself: ring 2 and tube
      // 0.5 give a unit tube of 0.25.
      unit.radius = 1.0f;
      unit.tube = Round(shape.tube / shape.radius);
      scale = Vector3(shape.radius);
      break;
  }
  return Get(unit);
}

size_t PrimitiveMeshes::CachedCount() { return Cache().size(); }
// Meshes still held elsewhere live on, but the next Get for the same shape builds a new mesh with
// a new id.
void PrimitiveMeshes::ClearCache() { Cache().clear(); }

}  // namespace platform
