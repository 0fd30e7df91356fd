/*
 * Checks a label that takes the main camera's rotation when activated and, if its update flag is
 * set, restores that rotation as frames run. The fixture creates the tagged camera first, because
 * Make activates the label and the tests expect its rotation and enabled state to be settled
 * before any frame has run.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "progression/FacingScreenCanvas.h"
#include "support/HeadlessEngine.h"

using platform::GameObject;
using platform::Vector3;

namespace {

class FacingScreenCanvasTest : public testing_support::HeadlessEngine {
 protected:
  FacingScreenCanvasTest() {
    GameObject& main = Create("Main");
    main.SetTag("MainCamera");
    main.transform().SetEulerAngles({50.0f, 20.0f, 0.0f});
    main.AddComponent<platform::Camera>();
  }
  FacingScreenCanvas& Make(bool keepUpdating) {
    GameObject& label = Create("PriceLabel");
    label.SetActive(false);
    auto& canvas = label.AddComponent<FacingScreenCanvas>();
    canvas.update = keepUpdating;
    label.SetActive(true);
    return canvas;
  }
  static float AngleToCamera(const platform::Transform& t) {
    return platform::math::Angle(t.rotation(), platform::math::Euler({50.0f, 20.0f, 0.0f}));
  }
};

}  // namespace

TEST_F(FacingScreenCanvasTest, TakesTheCameraRotationWhenCreated) {
  FacingScreenCanvas& canvas = Make(false);
  EXPECT_LT(AngleToCamera(canvas.transform()), 0.01f);
  EXPECT_FALSE(canvas.enabled()) << "nothing to do every frame";
  // Turned away by hand, the label must stay turned: the disabled component does not correct it.
  canvas.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  Step(2);
  EXPECT_GT(AngleToCamera(canvas.transform()), 10.0f);
}

TEST_F(FacingScreenCanvasTest, WithUpdateItKeepsTheStoredRotation) {
  FacingScreenCanvas& canvas = Make(true);
  EXPECT_TRUE(canvas.enabled());
  // Its parent turning (a walking visitor) would turn it away.
  GameObject& visitor = Create("Visitor");
  canvas.transform().SetParent(&visitor.transform());
  visitor.transform().SetEulerAngles({0.0f, 120.0f, 0.0f});
  // The parent now stands at 120 degrees, so facing the camera again means the world rotation is
  // corrected, not the local one.
  Step();
  EXPECT_LT(AngleToCamera(canvas.transform()), 0.01f);
}
