/*
 * Checks how a camera trails a player: it keeps the offset it had when activated, closes part of
 * the remaining gap each frame, and can hold the followed point inside a rectangle on the ground.
 * Make sets the fields on an inactive camera and only then activates it, because the offset is
 * measured at that moment. The tests then move the player, run frames with Step and compare
 * positions; several use speed 60, where one frame covers the whole gap.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "progression/CameraController.h"
#include "support/HeadlessEngine.h"

using platform::Vector3;

namespace {

class CameraControllerTest : public testing_support::HeadlessEngine {
 protected:
  // The camera starts 10 up and 10 back from the player.
  CameraController& Make(float speed) {
    player = &Create("Player").transform();
    player->SetPosition({1.0f, 0.0f, 2.0f});
    platform::GameObject& o = Create("PlayerCamera");
    // Inactive until the target is set, so that activation measures the offset as (1, 10, -8) -
    // (1, 0, 2) = (0, 10, -10).
    o.SetActive(false);
    o.transform().SetPosition({1.0f, 10.0f, -8.0f});
    auto& c = o.AddComponent<CameraController>();
    c.targetFollow = platform::Ref<platform::Transform>(player);
    c.transitionSpeed = speed;
    o.SetActive(true);
    return c;
  }
  platform::Transform* player = nullptr;
};

}  // namespace

TEST_F(CameraControllerTest, KeepsTheOffsetItWasPlacedAt) {
  CameraController& c = Make(5.0f);
  EXPECT_EQ(CameraController::Instance(), &c);
  EXPECT_FLOAT_EQ(c.offset.y, 10.0f);
  EXPECT_FLOAT_EQ(c.offset.z, -10.0f);
  Step(5);
  EXPECT_NEAR(glm::length(c.transform().position() - Vector3(1.0f, 10.0f, -8.0f)), 0.0f, 1e-5f)
      << "a still player, a still camera";
}

TEST_F(CameraControllerTest, ApproachesTheTargetExponentially) {
  CameraController& c = Make(6.0f);
  player->Translate({4.0f, 0.0f, 0.0f});
  Step();
  // Each frame covers dt × speed = 1/10 of the way.
  EXPECT_NEAR(c.transform().position().x, 1.4f, 1e-4f);
  // The first frame went from 1 to 1.4; this one covers a tenth of the remaining 3.6, which is
  // 0.36.
  Step();
  EXPECT_NEAR(c.transform().position().x, 1.4f + 0.36f, 1e-4f);
}

TEST_F(CameraControllerTest, SnapsWhenSpeedTimesFrameReachesOne) {
  CameraController& c = Make(60.0f);
  player->Translate({4.0f, 0.0f, 3.0f});
  Step();
  EXPECT_NEAR(glm::length(c.transform().position() - Vector3(5.0f, 10.0f, -5.0f)), 0.0f, 1e-5f);
  // At 1/60 s a frame the share would be about 16.7; held to 1, it lands on x = 5 - 2 = 3.
  c.transitionSpeed = 1000.0f;
  player->Translate({-2.0f, 0.0f, 0.0f});
  Step();
  EXPECT_NEAR(c.transform().position().x, 3.0f, 1e-5f) << "clamped, never overshooting";
}

TEST_F(CameraControllerTest, ResetOffsetRestoresTheOriginalOffset) {
  CameraController& c = Make(60.0f);
  c.offset = {0.0f, 4.0f, -2.0f};
  Step();
  EXPECT_NEAR(c.transform().position().y, 4.0f, 1e-5f);
  c.ResetOffset();
  Step();
  EXPECT_NEAR(c.transform().position().y, 10.0f, 1e-5f);
}

TEST_F(CameraControllerTest, WithoutATargetItStaysPut) {
  platform::GameObject& o = Create("Lone");
  o.transform().SetPosition({3.0f, 3.0f, 3.0f});
  o.AddComponent<CameraController>();
  Step(3);
  EXPECT_FLOAT_EQ(o.transform().position().x, 3.0f);
}

TEST_F(CameraControllerTest, AFollowAreaHoldsTheFollowedPointInside) {
  // The area is a line along z at x = 1: the camera only scrolls along the zone.
  const struct {
    Vector3 player;
    Vector3 camera;
  } cases[] = {
      {{1.0f, 0.0f, 2.0f}, {1.0f, 10.0f, -8.0f}},    // inside: followed as it is
      {{6.0f, 0.0f, 5.0f}, {1.0f, 10.0f, -5.0f}},    // east of the line: x held
      {{-4.0f, 0.0f, 9.0f}, {1.0f, 10.0f, -2.0f}},   // west, and past the north end
      {{3.0f, 0.0f, -7.0f}, {1.0f, 10.0f, -14.0f}},  // past the south end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "player at " << c.player.x << ", " << c.player.z);
    CameraController& camera = Make(60.0f);
    camera.limitFollowArea = true;
    // The second component bounds world z: a player at z = 9 is held at 8, and the offset of -10
    // puts the camera at -2.
    camera.followAreaMin = {1.0f, -4.0f};
    camera.followAreaMax = {1.0f, 8.0f};
    player->SetPosition(c.player);
    Step();
    EXPECT_NEAR(glm::length(camera.transform().position() - c.camera), 0.0f, 1e-5f);
    platform::Destroy(camera.gameObject());
    platform::Destroy(player->gameObject());
    Step();
  }
}

TEST_F(CameraControllerTest, AnOffsetIsTakenFromTheHeldPointWhenTheTargetStartsOutside) {
  player = &Create("Player").transform();
  player->SetPosition({5.0f, 0.0f, 2.0f});
  platform::GameObject& o = Create("PlayerCamera");
  o.SetActive(false);
  o.transform().SetPosition({0.0f, 10.0f, -8.0f});
  auto& c = o.AddComponent<CameraController>();
  c.targetFollow = platform::Ref<platform::Transform>(player);
  // Set before activation, so the offset is measured from the held point, 0 - 0 = 0. Measured from
  // the player at x = 5 it would be -5, and the first frame would pull the camera to x = -5.
  c.limitFollowArea = true;
  c.followAreaMax = {0.0f, 20.0f};
  c.transitionSpeed = 60.0f;
  o.SetActive(true);
  EXPECT_FLOAT_EQ(c.offset.x, 0.0f) << "measured from x = 0, where the area holds the player";
  Step();
  EXPECT_NEAR(c.transform().position().x, 0.0f, 1e-5f) << "the camera does not jump sideways";
}
