/*
 * Checks one box's measures, its overlap with others and its growth to take in a point.
 */
#include "platform/core/Bounds.h"

#include <gtest/gtest.h>

// Meshes and colliders share the one box type.
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

using platform::Bounds;
using platform::Vector3;

TEST(Bounds, MeasuresAndMeetsOtherBoxes) {
  Bounds box = Bounds::FromCenterExtents(Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 2.0f, 0.5f));
  EXPECT_EQ(box.center(), Vector3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(box.extents(), Vector3(1.0f, 2.0f, 0.5f));
  EXPECT_EQ(box.size(), Vector3(2.0f, 4.0f, 1.0f));
  // The box spans x 0..2, y -2..2 and z -0.5..0.5, so the two share only the corner (2, 2, 0.5).
  EXPECT_TRUE(box.Intersects({Vector3(2.0f, 2.0f, 0.5f), Vector3(3.0f, 3.0f, 1.0f)})) << "touching counts";
  EXPECT_FALSE(box.Intersects({Vector3(2.1f, 0.0f, 0.0f), Vector3(3.0f, 1.0f, 1.0f)}));
  // Moves min.x from 0 to -1, which is what brings x = -0.5 inside below.
  box.Encapsulate(Vector3(-1.0f, 0.0f, 0.0f));
  EXPECT_EQ(box.min.x, -1.0f);
  EXPECT_TRUE(box.Contains(Vector3(-0.5f, 1.0f, 0.0f)));
}
