/*
 * Checks the geometry beneath the colliders: whether two shapes overlap, what bounds they have,
 * how far a circle must be pushed to leave a box sideways, and how high a box's top is at a point.
 * The shapes are built directly, with no engine or scene, so a failure here points at the maths
 * itself. Expected values are worked out by hand from face, edge and corner distances.
 */
#include "platform/physics/PhysicsShape.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::PhysicsShape;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

namespace {

Quaternion Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)); }
Quaternion AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0, 0, 1)); }
Quaternion AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(1, 0, 0)); }

// Box takes half extents, unlike the full size of a BoxCollider, so this box is 2 wide and its
// faces lie 1 from the centre.
PhysicsShape UnitBox(const Vector3& c, const Quaternion& r = platform::math::Identity()) {
  return PhysicsShape::Box(c, r, Vector3(1.0f));
}
// Runs from y = -3 to 3, past the top and bottom of a UnitBox at the origin, so the overlap
// depends on the horizontal distance alone.
PhysicsShape UprightCapsule(float x, float z, float radius) {
  return PhysicsShape::Capsule({x, -3.0f, z}, {x, 3.0f, z}, radius);
}

// One pair of shapes and the expected answer, which must be the same whichever comes first.
struct OverlapCase {
  const char* name;
  PhysicsShape a;
  PhysicsShape b;
  bool overlaps;
};

class OverlapTable : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTable, AgreesBothWays) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(platform::Overlaps(c.a, c.b), c.overlaps) << c.name;
  EXPECT_EQ(platform::Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
}

// Apart from the sphere inside a box and the capsule through one, the cases come in pairs just
// inside and just outside the limit. Spheres of radius 1 meet at 2.0, tested at 1.9 and 2.1. A
// capsule of radius 0.5 at (1.3, 1.3) is 0.42 from the box edge at (1, 1), at (1.4, 1.4) it is
// 0.57. A turned box meets a face at 1 + 1.414 = 2.414, tested at 2.3 and 2.5. The ridges meet at
// 2 * 1.414 = 2.83, tested at 2.75 and 2.9.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTable,
    ::testing::Values(
        OverlapCase{"spheres within reach", PhysicsShape::Sphere({0, 0, 0}, 1), PhysicsShape::Sphere({1.9f, 0, 0}, 1),
                    true},
        OverlapCase{"spheres apart", PhysicsShape::Sphere({0, 0, 0}, 1), PhysicsShape::Sphere({2.1f, 0, 0}, 1), false},
        OverlapCase{"sphere beside capsule core", PhysicsShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    PhysicsShape::Sphere({1.4f, 0, 0}, 1), true},
        OverlapCase{"sphere clear of capsule core", PhysicsShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    PhysicsShape::Sphere({1.6f, 0, 0}, 1), false},
        OverlapCase{"sphere touching the cap", PhysicsShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    PhysicsShape::Sphere({0, 1.9f, 0}, 0.5f), true},
        OverlapCase{"sphere above the cap", PhysicsShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    PhysicsShape::Sphere({0, 2.1f, 0}, 0.5f), false},
        OverlapCase{"parallel capsules touching", PhysicsShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    PhysicsShape::Capsule({0.9f, -1, 0}, {0.9f, 1, 0}, 0.5f), true},
        OverlapCase{"parallel capsules apart", PhysicsShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    PhysicsShape::Capsule({1.1f, -1, 0}, {1.1f, 1, 0}, 0.5f), false},
        OverlapCase{"crossing capsules within reach", PhysicsShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
                    PhysicsShape::Capsule({0, 0.9f, -1}, {0, 0.9f, 1}, 0.5f), true},
        OverlapCase{"crossing capsules apart", PhysicsShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
                    PhysicsShape::Capsule({0, 1.1f, -1}, {0, 1.1f, 1}, 0.5f), false},
        // A box turned 45 degrees reaches out to sqrt(2) along x.
        OverlapCase{"sphere at a turned box's corner", UnitBox({0, 0, 0}, Yaw(45)),
                    PhysicsShape::Sphere({1.9f, 0, 0}, 0.5f), true},
        OverlapCase{"sphere clear of a turned box", UnitBox({0, 0, 0}, Yaw(45)),
                    PhysicsShape::Sphere({2.0f, 0, 0}, 0.5f), false},
        OverlapCase{"sphere inside a box", UnitBox({0, 0, 0}), PhysicsShape::Sphere({0.2f, 0.1f, 0}, 0.1f), true},
        OverlapCase{"capsule through a box", UnitBox({0, 0, 0}),
                    PhysicsShape::Capsule({-3, 0.2f, 0}, {3, 0.2f, 0}, 0.1f), true},
        OverlapCase{"capsule along a box face", UnitBox({0, 0, 0}), UprightCapsule(1.4f, 0, 0.5f), true},
        OverlapCase{"capsule clear of a box face", UnitBox({0, 0, 0}), UprightCapsule(1.6f, 0, 0.5f), false},
        OverlapCase{"capsule at a box edge", UnitBox({0, 0, 0}), UprightCapsule(1.3f, 1.3f, 0.5f), true},
        OverlapCase{"capsule clear of a box edge", UnitBox({0, 0, 0}), UprightCapsule(1.4f, 1.4f, 0.5f), false},
        OverlapCase{"turned box reaching a box face", UnitBox({0, 0, 0}), UnitBox({2.3f, 0, 0}, Yaw(45)), true},
        OverlapCase{"turned box short of a box face", UnitBox({0, 0, 0}), UnitBox({2.5f, 0, 0}, Yaw(45)), false},
        // Two ridge edges crossing one above the other: only an edge-edge axis separates them.
        OverlapCase{"crossed ridges touching", UnitBox({0, 0, 0}, AboutZ(45)), UnitBox({0, 2.75f, 0}, AboutX(45)),
                    true},
        OverlapCase{"crossed ridges apart", UnitBox({0, 0, 0}, AboutZ(45)), UnitBox({0, 2.9f, 0}, AboutX(45)), false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) {
      // Test names may hold only letters, digits and underscores, so the readable case name is
      // converted: "spheres apart" becomes spheres_apart. Two names must not become equal this
      // way.
      std::string name = info.param.name;
      for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(PhysicsShape, BoundsCoverTurnedBoxesAndCapsules) {
  const platform::Bounds box = UnitBox({1, 0, 0}, Yaw(45)).bounds();
  // The corner points along x after the turn, sqrt(2) from the centre at x = 1. Height is
  // untouched by a yaw, so max.y stays 1.
  EXPECT_NEAR(box.max.x, 1.0f + std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(box.min.z, -std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(box.max.y, 1.0f, 1e-4f);
  // The bounds are those of the core segment widened by the radius: y from 0 - 0.5 to 2 + 0.5.
  const platform::Bounds capsule = PhysicsShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f).bounds();
  EXPECT_NEAR(capsule.min.y, -0.5f, 1e-5f);
  EXPECT_NEAR(capsule.max.y, 2.5f, 1e-5f);
  EXPECT_NEAR(capsule.max.x, 0.5f, 1e-5f);
}

TEST(PhysicsShape, HorizontalPushOutLeavesThroughTheNearestSide) {
  // Half extents again: the footprint runs from -1 to 1 in x and from -2 to 2 in z. Points and
  // pushes are Vector2 values whose y stands for world z.
  const PhysicsShape box = PhysicsShape::Box({0, 1, 0}, platform::math::Identity(), {1, 1, 2});
  // Overlapping the +x face by 0.1: pushed 0.1 along +x.
  auto push = platform::HorizontalPushOut(box, {1.4f, 0.5f}, 0.5f);
  ASSERT_TRUE(push);
  EXPECT_NEAR(push->x, 0.1f, 1e-5f);
  EXPECT_NEAR(push->y, 0.0f, 1e-5f);
  // Clear of the box.
  EXPECT_FALSE(platform::HorizontalPushOut(box, {1.6f, 0.5f}, 0.5f));
  // Centre inside, nearer the -z face than any other: out through -z, by depth + radius.
  push = platform::HorizontalPushOut(box, {0.2f, -1.8f}, 0.5f);
  ASSERT_TRUE(push);
  EXPECT_NEAR(push->x, 0.0f, 1e-5f);
  // The centre is 0.2 inside the -z face but 0.8 from the +x face, so it leaves through -z by 0.2
  // + 0.5 = 0.7.
  EXPECT_NEAR(push->y, -0.7f, 1e-5f);
}

TEST(PhysicsShape, HorizontalPushOutFollowsATurnedFootprint) {
  const PhysicsShape box = PhysicsShape::Box({0, 1, 0}, Yaw(45), {1, 1, 1});
  // The turned box's face normal points along (1, 0, 1)/sqrt(2) in world x, z.
  const Vector2 normal = glm::normalize(Vector2(1.0f, 1.0f));
  // The face is 1 from the centre, so this point is 0.3 outside it; a radius of 0.5 overlaps by
  // 0.2, the push expected below.
  const Vector2 point = normal * 1.3f;
  auto push = platform::HorizontalPushOut(box, point, 0.5f);
  ASSERT_TRUE(push);
  EXPECT_NEAR(glm::length(*push), 0.2f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(*push), normal), 1.0f, 1e-4f);
}

TEST(PhysicsShape, TopHeightFollowsTheUpperFaceWithinTheSlopeLimit) {
  const PhysicsShape flat = PhysicsShape::Box({0, 0.5f, 0}, platform::math::Identity(), {1, 0.5f, 1});
  // The last argument is the steepest slope, in degrees, that still counts as a top.
  ASSERT_TRUE(platform::TopHeightAt(flat, 0.5f, -0.5f, 45.0f));
  EXPECT_NEAR(*platform::TopHeightAt(flat, 0.5f, -0.5f, 45.0f), 1.0f, 1e-5f);
  EXPECT_FALSE(platform::TopHeightAt(flat, 1.5f, 0.0f, 45.0f));  // beside it

  // Tilted 20 degrees about z: the top rises towards +x.
  const PhysicsShape ramp = PhysicsShape::Box({0, 0, 0}, AboutZ(20), {2, 0.1f, 1});
  const auto h = platform::TopHeightAt(ramp, 1.0f, 0.0f, 45.0f);
  ASSERT_TRUE(h);
  // The half thickness of 0.1 is measured along the tilted normal, which makes 0.1 / cos(20) =
  // 0.106 straight up; one unit along x adds tan(20) = 0.364, giving about 0.470.
  EXPECT_NEAR(*h, 0.1f / std::cos(glm::radians(20.0f)) + std::tan(glm::radians(20.0f)), 1e-4f);
  EXPECT_FALSE(platform::TopHeightAt(ramp, 1.0f, 0.0f, 15.0f));  // too steep for this limit
}

}  // namespace
