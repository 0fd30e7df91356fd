/*
 * Checks whether a sphere around a point counts as on screen for the main camera. The point's
 * position is taken once, when the checker becomes active, whereas the camera is looked up and
 * read at the time of the question. A checker can therefore exist before any camera does.
 */
#include <gtest/gtest.h>

#include "agents/VisibilityChecker.h"
#include "platform/render/Camera.h"
#include "support/HeadlessEngine.h"

using platform::GameObject;
using Tamberlin::VisibilityChecker;

namespace {

class VisibilityCheckerTest : public testing_support::HeadlessEngine {
 protected:
  // Ten up, ten back and tilted down by 45 degrees, the camera looks straight at the origin.
  void MakeCamera() {
    GameObject& main = Create("Main");
    main.SetTag("MainCamera");
    main.transform().SetPosition({0.0f, 10.0f, -10.0f});
    main.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    camera = &main.AddComponent<platform::Camera>();
    camera->orthographicSize = 5.0f;
  }
  VisibilityChecker& Make(const platform::Vector3& at, float radius) {
    GameObject& site = Create("Checkout");
    // Kept inactive until the point and radius are set, because activation is when the checker
    // reads them.
    site.SetActive(false);
    GameObject& point = Create("EffectPoint", &site.transform());
    point.transform().SetPosition(at);
    auto& checker = site.AddComponent<VisibilityChecker>();
    checker.boundingSphereCenterPoint = platform::Ref<platform::Transform>(point.transform());
    checker.boundingSphereRadius = radius;
    site.SetActive(true);
    return checker;
  }
  platform::Camera* camera = nullptr;
};

}  // namespace

TEST_F(VisibilityCheckerTest, AnswersWhetherTheSphereIsOnScreen) {
  MakeCamera();
  EXPECT_TRUE(Make({0.0f, 0.0f, 0.0f}, 0.5f).IsVisible());
  EXPECT_FALSE(Make({9.0f, 0.0f, 0.0f}, 0.5f).IsVisible());
  EXPECT_TRUE(Make({3.2f, 0.0f, 0.0f}, 0.5f).IsVisible()) << "partly on screen counts";
}

TEST_F(VisibilityCheckerTest, ThePlaceIsTakenOnceAndTheCameraIsLive) {
  MakeCamera();
  VisibilityChecker& checker = Make({9.0f, 0.0f, 0.0f}, 0.5f);
  // Puts the point in the middle of the view. The answer stays false because the sphere is still
  // held at x 9.
  checker.boundingSphereCenterPoint->SetPosition({0.0f, 0.0f, 0.0f});
  EXPECT_FALSE(checker.IsVisible()) << "moving the point later changes nothing";
  // Moves the view sideways by the same 9, which centres it on the place the checker remembered.
  camera->transform().Translate({9.0f, 0.0f, 0.0f});
  EXPECT_TRUE(checker.IsVisible()) << "the camera moving does";
}

TEST_F(VisibilityCheckerTest, ACameraMadeLaterIsFound) {
  VisibilityChecker& checker = Make({0.0f, 0.0f, 0.0f}, 0.5f);
  // Also shows that a failed camera lookup is not remembered: the same checker answers true once a
  // camera exists.
  EXPECT_FALSE(checker.IsVisible()) << "no camera yet";
  MakeCamera();
  EXPECT_TRUE(checker.IsVisible());
}
