/*
 * Drives a VirtualFocusCamera that hands the view back and forth between two virtual cameras. The
 * fixture builds a scene with a main camera and its brain, a player camera and two focus cameras
 * that start switched off. The first three tests read the focus cameras' enabled flags, follow
 * target and lens right after a call, with no frame in between. The last one steps the engine,
 * because the real camera only moves as the brain works through its blends.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "progression/VirtualFocusCamera.h"
#include "support/HeadlessEngine.h"

using platform::GameObject;
using platform::VirtualCamera;

namespace {

class VirtualFocusCameraTest : public testing_support::HeadlessEngine {
 protected:
  VirtualFocusCameraTest() {
    GameObject& main = Create("Main");
    main.SetTag("MainCamera");
    camera = &main.AddComponent<platform::Camera>();
    brain = &main.AddComponent<platform::CameraBrain>();
    // The blend length sets the step counts in the last test: 40 frames outlast half a second, and
    // 16 frames land on its middle.
    brain->defaultBlend = {platform::CameraBlend::Style::EaseInOut, 0.5f};
    player = &Create("PlayerCam").AddComponent<VirtualCamera>();
    player->lens.orthographicSize = 7.0f;
    vCam1 = &MakeFocusCamera("Focus1");
    vCam2 = &MakeFocusCamera("Focus2");
    focus = &Create("Focus").AddComponent<VirtualFocusCamera>();
    focus->vCam1 = platform::Ref<VirtualCamera>(vCam1);
    focus->vCam2 = platform::Ref<VirtualCamera>(vCam2);
    targetA = &Create("SiteA").transform();
    targetA->SetPosition({5.0f, 0.0f, 5.0f});
    targetB = &Create("SiteB").transform();
    targetB->SetPosition({-5.0f, 0.0f, 9.0f});
    // One frame runs while the player camera is the only enabled virtual camera, so each test
    // starts from the player's view.
    Step();
  }
  // Starts disabled, so only a focus can bring the camera in. The priority matters once it is
  // enabled: it has to win over the player camera, which keeps its default.
  VirtualCamera& MakeFocusCamera(const char* name) {
    auto& v = Create(name).AddComponent<VirtualCamera>();
    v.priority = 50;
    v.SetEnabled(false);
    return v;
  }

  platform::Camera* camera;
  platform::CameraBrain* brain;
  VirtualCamera* player;
  VirtualCamera* vCam1;
  VirtualCamera* vCam2;
  VirtualFocusCamera* focus;
  platform::Transform* targetA;
  platform::Transform* targetB;
};

}  // namespace

TEST_F(VirtualFocusCameraTest, ConsecutiveFocusesAlternateBetweenTheTwoCameras) {
  focus->SetFocusTarget(*targetA, 6.0f);
  EXPECT_TRUE(vCam1->enabled());
  EXPECT_FALSE(vCam2->enabled());
  EXPECT_EQ(vCam1->follow.Get(), targetA);
  EXPECT_FLOAT_EQ(vCam1->lens.orthographicSize, 6.0f);

  focus->SetFocusTarget(*targetB, 8.0f);
  EXPECT_FALSE(vCam1->enabled());
  EXPECT_TRUE(vCam2->enabled());
  EXPECT_EQ(vCam2->follow.Get(), targetB);

  focus->SetFocusTarget(*targetA);
  EXPECT_TRUE(vCam1->enabled());
  EXPECT_FALSE(vCam2->enabled());
}

// Zero and negative sizes both fall back to defaultOrthoSize, which is read at the time of the
// call: 10 at first, then 12 once changed. The second focus lands on the other camera, so its
// result is read from vCam2.
TEST_F(VirtualFocusCameraTest, ASizeOfZeroUsesTheDefault) {
  focus->SetFocusTarget(*targetA, 0.0f);
  EXPECT_FLOAT_EQ(vCam1->lens.orthographicSize, 10.0f);
  focus->defaultOrthoSize = 12.0f;
  focus->SetFocusTarget(*targetB, -1.0f);
  EXPECT_FLOAT_EQ(vCam2->lens.orthographicSize, 12.0f);
}

TEST_F(VirtualFocusCameraTest, StopFocusTurnsBothOffWhicheverWasNext) {
  // One focus leaves vCam1 on and two leave vCam2 on, so both states are stopped once.
  for (int focuses : {1, 2}) {
    SCOPED_TRACE(focuses);
    for (int i = 0; i < focuses; ++i) focus->SetFocusTarget(i % 2 == 0 ? *targetA : *targetB, 5.0f);
    focus->StopFocus();
    EXPECT_FALSE(vCam1->enabled());
    EXPECT_FALSE(vCam2->enabled());
  }
}

TEST_F(VirtualFocusCameraTest, TheViewGoesToTheTargetAndBlendsBack) {
  focus->SetFocusTarget(*targetA, 6.0f);
  Step(40);
  EXPECT_EQ(brain->ActiveVirtualCamera(), vCam1);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(camera->transform().position().x, 5.0f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.0f);

  focus->SetFocusTarget(*targetB, 8.0f);
  Step(16);  // half way from one focus straight to the next
  // The targets stand at x = 5 and x = -5, so the middle of the blend is x = 0. A detour through
  // the player camera would not be a straight blend between the two.
  EXPECT_NEAR(camera->transform().position().x, 0.0f, 1e-3f);

  focus->StopFocus();
  Step(40);
  EXPECT_EQ(brain->ActiveVirtualCamera(), player);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7.0f);
}
