// The tutorial's pointer as the player sees it on the first launch: an
// orange arrow over the lion site, caught in tutorial_pointer.png in the
// build folder, and gone from the same spot once hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "progression/TargetIndicator.h"
#include "progression/TutorialManager.h"
#include "support/OffscreenGl.h"
#include "support/ZoneFixture.h"

namespace {

class TutorialPointerPictureTest : public testing_support::ZoneFixture {
 protected:
  bool Picture(const std::string& name) {
    testing_support::SessionPicture picture =
        testing_support::TakeSessionPicture(*engine, std::string(QUENBY_BINARY_DIR) + "/" + name);
    if (!picture.glAvailable) return false;
    EXPECT_TRUE(picture.drawn) << picture.error;
    EXPECT_TRUE(picture.saved) << picture.error;
    last = std::move(picture.image);
    return picture.drawn;
  }
  // Orange pixels (the arrow's colour, lit or shaded) in a box around where
  // `world` lands on the picture.
  int OrangeAround(const platform::Vector3& world, int halfSize) const {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr || last.width == 0) return 0;
    const platform::Vector3 viewport = camera->WorldToViewportPoint(world);
    const int cx = static_cast<int>(viewport.x * static_cast<float>(last.width));
    const int cy = static_cast<int>(viewport.y * static_cast<float>(last.height));
    int orange = 0;
    for (int y = std::max(cy - halfSize, 0); y < std::min(cy + halfSize, last.height); ++y) {
      for (int x = std::max(cx - halfSize, 0); x < std::min(cx + halfSize, last.width); ++x) {
        const platform::Color c = last.At(x, y);
        if (c.r > 0.55f && c.r - c.b > 0.45f && c.g > 0.3f * c.r && c.g < 0.75f * c.r) ++orange;
      }
    }
    return orange;
  }
  platform::Image last;
};

TEST_F(TutorialPointerPictureTest, TheFirstLaunchShowsAnOrangeArrowOverTheLionSite) {
  ASSERT_TRUE(Launch());
  Stand(TutorialManager::PointerDelay + 0.5f);
  platform::GameObject* pointer = Find("Guide/Pointer");
  ASSERT_NE(pointer, nullptr);
  ASSERT_TRUE(pointer->activeInHierarchy());
  const auto* indicator = pointer->GetComponent<TargetIndicator>();
  ASSERT_NE(indicator, nullptr);
  const platform::Vector3 spot = Find("Tutorial/LionSite")->transform().position();
  // Mid-arrow: the tip hovers above the spot, the arrow about 1.8 tall above the tip.
  const platform::Vector3 arrow = spot + platform::Vector3(0.0f, indicator->CurrentTipHeight() + 0.9f, 0.0f);
  if (!Picture("tutorial_pointer.png")) GTEST_SKIP() << "no GL here";
  const int shown = OrangeAround(arrow, 40);
  EXPECT_GT(shown, 300) << "an orange arrow stands over the lion site";

  Find("Tutorial")->GetComponent<TutorialManager>()->HideTutorial();
  Step(1);
  ASSERT_TRUE(Picture("tutorial_pointer_hidden.png"));
  EXPECT_LT(OrangeAround(arrow, 40), shown / 10) << "nothing orange there without the pointer";
}

}  // namespace
