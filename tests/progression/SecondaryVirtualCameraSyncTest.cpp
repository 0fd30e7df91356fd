/*
 * Checks that a second camera keeps the zoom of the main one while the sync component works only
 * when needed. The sync copies the size once on activation and disables itself, is woken when the
 * live virtual camera changes, copies while a blend runs, and sleeps again after the final value.
 * The first fixture builds the cameras in code and leaves the brain without a live camera, so each
 * test decides when the first switch happens; the second loads the same arrangement from a prefab.
 */
#include <gtest/gtest.h>

#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "progression/SecondaryVirtualCameraSync.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

using platform::GameObject;

namespace {

// The main camera with a brain and the sync; a second camera (for effects
// drawn over the scene) whose zoom it keeps.
class SecondaryVirtualCameraSyncTest : public testing_support::HeadlessEngine {
 protected:
  SecondaryVirtualCameraSyncTest() {
    player = &Create("PlayerCam").AddComponent<platform::VirtualCamera>();
    player->lens.orthographicSize = 7.0f;
    Step();  // nothing live until the brain exists
    GameObject& effects = Create("EffectsCamera");
    secondary = &effects.AddComponent<platform::Camera>();
    secondary->depth = 1.0f;
    secondary->orthographicSize = 1.0f;
    GameObject& main = Create("Main");
    main.SetTag("MainCamera");
    main.SetActive(false);
    primary = &main.AddComponent<platform::Camera>();
    primary->orthographicSize = 5.0f;
    brain = &main.AddComponent<platform::CameraBrain>();
    brain->defaultBlend = {platform::CameraBlend::Style::Linear, 1.0f};
    sync = &main.AddComponent<SecondaryVirtualCameraSync>();
    sync->secondaryCamera = platform::Ref<platform::Camera>(secondary);
    // Activated last, with the secondary camera assigned, so the first copy takes 5.0, the size
    // set on the primary, over the secondary's own 1.0.
    main.SetActive(true);
  }

  platform::VirtualCamera* player;
  platform::Camera* secondary;
  platform::Camera* primary;
  platform::CameraBrain* brain;
  SecondaryVirtualCameraSync* sync;
};

}  // namespace

TEST_F(SecondaryVirtualCameraSyncTest, CopiesOnceWhenCreatedThenSleeps) {
  EXPECT_FLOAT_EQ(secondary->orthographicSize, 5.0f);
  EXPECT_FALSE(sync->enabled());
}

TEST_F(SecondaryVirtualCameraSyncTest, KeepsTheZoomThroughABlendAndSleepsAfter) {
  Step();  // the player camera goes live (a cut): the sync wakes
  EXPECT_TRUE(sync->enabled());
  Step();
  EXPECT_FLOAT_EQ(secondary->orthographicSize, 7.0f);
  EXPECT_FALSE(sync->enabled()) << "no blend running";

  auto& focus = Create("Focus").AddComponent<platform::VirtualCamera>();
  focus.priority = 50;
  focus.lens.orthographicSize = 11.0f;
  Step();  // blend starts
  EXPECT_TRUE(sync->enabled());
  // About half of the one-second linear blend from 7 to 11, so the zoom is near 9. One frame
  // changes it by 4 / 60, about 0.07, which is why a lag of one frame fits the tolerance of 0.1.
  Step(31);
  EXPECT_NEAR(secondary->orthographicSize, primary->orthographicSize, 0.1f) << "a frame behind at most";
  EXPECT_GT(secondary->orthographicSize, 8.0f);
  EXPECT_TRUE(sync->enabled());
  // 72 frames since the switch, past the 60 the blend takes.
  Step(40);
  EXPECT_FALSE(sync->enabled());
  EXPECT_FLOAT_EQ(secondary->orthographicSize, 11.0f) << "the blend's final zoom is kept";
}

// Authored in a file, as a zone's main camera would be.
class SecondaryVirtualCameraSyncFileTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override { platform::ContentLibrary::SetRoot(content.path()); }
  // The content root is shared beyond this fixture, so it goes back to the real data before the
  // temporary folder member is destroyed.
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }
  testing_support::TempFolder content;
};

TEST_F(SecondaryVirtualCameraSyncFileTest, AFileAuthorsTheSyncAndTheCameraItKeepsInStep) {
  content.Write("prefabs/Cameras.json", R"({
    "name": "Main", "tag": "MainCamera",
    "components": [
      {"type": "Camera", "fields": {"orthographicSize": 6.0}},
      {"type": "CameraBrain"},
      {"type": "SecondaryVirtualCameraSync", "fields": {"secondaryCamera": "Effects"}}
    ],
    "children": [{"name": "Effects", "components": [{"type": "Camera", "fields": {"orthographicSize": 1.0}}]}]
  })");
  // Drops prefabs loaded earlier, so that Load reads the file just written.
  platform::ContentLibrary::ForgetPrefabs();
  GameObject* main = platform::Instantiate(platform::Prefab::Load("Cameras"));
  ASSERT_NE(main, nullptr);
  auto* sync = main->GetComponent<SecondaryVirtualCameraSync>();
  ASSERT_NE(sync, nullptr);
  GameObject* effects = main->Find("Effects");
  ASSERT_NE(effects, nullptr);
  // The file gives only the child's name; the reference must resolve to the Camera component on
  // that child.
  EXPECT_EQ(sync->secondaryCamera.Get(), effects->GetComponent<platform::Camera>());
  EXPECT_FLOAT_EQ(effects->GetComponent<platform::Camera>()->orthographicSize, 6.0f) << "copied when it woke";
}
