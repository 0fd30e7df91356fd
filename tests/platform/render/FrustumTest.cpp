/*
 * Checks what a tilted orthographic camera can see, using points, spheres, boxes, viewport
 * coordinates and a culling group. The fixture places one camera whose view edges can be worked
 * out by hand, and the tests put objects just inside or just outside those edges. Most checks need
 * no Step, as they ask the camera directly.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CullingGroup.h"
#include "platform/render/Frustum.h"
#include "support/HeadlessEngine.h"

using platform::BoundingSphere;
using platform::Bounds;
using platform::Camera;
using platform::CullingGroup;
using platform::Vector3;

namespace {

// An orthographic camera 45° above the origin, looking at it; the view is
// 10 units high and 10 × 540/960 = 5.625 units wide.
class FrustumTest : public testing_support::HeadlessEngine {
 protected:
  FrustumTest() {
    auto& o = Create("Camera");
    o.transform().SetPosition({0.0f, 10.0f, -10.0f});
    o.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    camera = &o.AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    camera->farClipPlane = 100.0f;
  }
  Camera* camera;
};

}  // namespace

TEST_F(FrustumTest, PointsAndSpheresAgainstTheView) {
  const platform::Frustum f = camera->GetFrustum();
  struct Case {
    const char* what;
    Vector3 at;
    float radius;
    bool visible;
  };
  // The side edge is at x = 5.625 / 2 = 2.8125. A sphere of radius 0.2 at 2.95 reaches back to
  // 2.75 and is seen, while one at 3.2 reaches only 3.0. Along the ground, z counts for cos 45° of
  // its length on the screen, so 6.9 gives 4.88, under the half height of 5, and 7.3 gives 5.16.
  // The point past the far plane is about 127 units away.
  const Case cases[] = {
      {"the looked-at point", {0.0f, 0.0f, 0.0f}, 0.0f, true},
      {"inside near the side edge", {2.7f, 0.0f, 0.0f}, 0.0f, true},
      {"just past the side edge", {2.95f, 0.0f, 0.0f}, 0.0f, false},
      {"past the edge but overlapping it", {2.95f, 0.0f, 0.0f}, 0.2f, true},
      {"past the edge, too small to reach in", {3.2f, 0.0f, 0.0f}, 0.2f, false},
      {"behind the camera", {0.0f, 20.0f, -20.0f}, 0.5f, false},
      {"beyond the far plane", {0.0f, -80.0f, 80.0f}, 0.5f, false},
      {"top edge of the view", {0.0f, 0.0f, 6.9f}, 0.0f, true},
      {"above the top edge", {0.0f, 0.0f, 7.3f}, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(f.Intersects(BoundingSphere{c.at, c.radius}), c.visible);
    // Contains takes a bare point, so it can only be compared with the cases of radius 0.
    if (c.radius == 0.0f) {
      EXPECT_EQ(f.Contains(c.at), c.visible);
    }
  }
}

TEST_F(FrustumTest, BoxesAgainstTheView) {
  const platform::Frustum f = camera->GetFrustum();
  EXPECT_TRUE(f.Intersects(Bounds{{-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}}));
  EXPECT_TRUE(f.Intersects(Bounds{{2.5f, 0.0f, -0.5f}, {4.0f, 1.0f, 0.5f}})) << "straddles the side";
  EXPECT_FALSE(f.Intersects(Bounds{{3.0f, 0.0f, -0.5f}, {4.0f, 1.0f, 0.5f}}));
}

TEST_F(FrustumTest, ViewportPointsMatchTheFrustum) {
  const Vector3 centre = camera->WorldToViewportPoint({0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
  EXPECT_NEAR(centre.z, std::sqrt(200.0f), 1e-3f) << "distance in front of the camera";
  const Vector3 right = camera->WorldToViewportPoint({5.625f / 2.0f, 0.0f, 0.0f});
  EXPECT_NEAR(right.x, 1.0f, 1e-4f) << "+x is to the right of the screen";
  const Vector3 far = camera->WorldToViewportPoint({0.0f, 0.0f, 1.0f});
  EXPECT_GT(far.y, 0.5f) << "further away is higher up the screen";
  const platform::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f});
  // Solves origin.y + t * direction.y = 0 for the ground plane. The camera looks down, so
  // direction.y is not zero.
  const float t = -ray.origin.y / ray.direction.y;
  EXPECT_NEAR(glm::length(ray.GetPoint(t)), 0.0f, 1e-3f) << "the centre ray meets the ground at the looked-at point";
}

TEST_F(FrustumTest, CullingGroupFollowsItsCamera) {
  CullingGroup group(camera);
  group.SetBoundingSpheres({{{0.0f, 0.0f, 0.0f}, 0.5f}, {{8.0f, 0.0f, 0.0f}, 0.5f}});
  EXPECT_TRUE(group.IsVisible(0));
  EXPECT_FALSE(group.IsVisible(1));
  EXPECT_FALSE(group.IsVisible(2)) << "out of range";
  std::vector<size_t> visible;
  group.QueryVisible(visible);
  EXPECT_EQ(visible, std::vector<size_t>{0});

  // No Step follows the move, so the group must use the camera's present position when asked. The
  // view now spans x from about 5.2 to 10.8.
  camera->transform().Translate({8.0f, 0.0f, 0.0f});
  EXPECT_FALSE(group.IsVisible(0));
  EXPECT_TRUE(group.IsVisible(1));

  camera->SetEnabled(false);
  EXPECT_FALSE(group.IsVisible(1)) << "a disabled camera sees nothing";
  // Enabled again first, so that the last check fails to see the sphere because of the destroy and
  // not the earlier disable.
  camera->SetEnabled(true);
  platform::Destroy(camera->gameObject());
  Step();
  EXPECT_FALSE(group.IsVisible(1)) << "nor does a destroyed one";
}
