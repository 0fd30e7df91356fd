// The three visitor groups drawn through the real GL backend (skipped where no
// GL context can be made), as the zone camera sees them, with their random
// shirts and accessories. The picture lands in the build folder as visitor_groups.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/visitor/VisitorController.h"
#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "support/OffscreenGl.h"
#include "support/SiteScene.h"

namespace {

using platform::Color;
using platform::Vector3;

// The camera background, the ground plane and the final pixel check must agree on this colour,
// since bare ground of another colour would be counted as a drawn member.
constexpr Color VisitorGroupsGround = platform::Hex(0xd9c08a);

class VisitorGroupsPictureTest : public testing_support::SiteScene {};

TEST_F(VisitorGroupsPictureTest, EveryMemberOfEachGroupShows) {
  std::string error;
  // GTEST_SKIP returns from the test body, so without a GL context no scene is built and no
  // picture is written.
  if (!testing_support::TryAttachOffscreenGl(*engine, error)) GTEST_SKIP() << "no GL here: " << error;
  Hub();
  platform::Camera& camera = testing_support::CreateTestCamera();
  camera.backgroundColor = VisitorGroupsGround;
  Create("Ground").AddComponent<platform::MeshRenderer>(platform::PrimitiveShape::Plane(60.0f, 60.0f),
                                                         VisitorGroupsGround);
  Create("Sun").AddComponent<platform::DirectionalLight>().transform().SetEulerAngles(Vector3(52.0f, -32.0f, 0.0f));
  struct Group {
    const char* prefab;
    std::vector<const char*> members;
  };
  // Member paths are relative to the prefab's root and are looked up on the spawned copy, so a
  // renamed child fails the test by name.
  const Group groups[] = {{"agents/VisitorSingle", {"Graphics/Person"}},
                          {"agents/VisitorCouple", {"Graphics/PersonA", "Graphics/PersonB"}},
                          {"agents/VisitorFamily", {"Graphics/Parent", "Graphics/Child"}}};
  std::vector<std::pair<std::string, platform::GameObject*>> members;
  // Three columns, one per group; two of each, so the random shirts and accessories show.
  float x = -1.45f;
  for (const Group& group : groups) {
    for (int copy = 0; copy < 2; ++copy) {
      platform::GameObject* made = platform::Instantiate(platform::Prefab::Load(group.prefab));
      ASSERT_NE(made, nullptr) << group.prefab;
      // The columns stand at x = -1.45, 0 and 1.45, and the two copies of a group at z = 0 and
      // 2.2.
      made->transform().SetPosition(Vector3(x, 0.0f, 2.2f * static_cast<float>(copy)));
      // The camera stands at z = -9, and the half turn points the group's local +z axis to that
      // side.
      made->transform().SetEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
      auto* visitor = made->GetComponent<Tamberlin::Visitor::VisitorController>();
      visitor->ShowGraphics();
      visitor->SetEnabled(false);  // posing, not touring
      for (const char* member : group.members) {
        platform::GameObject* found = made->Find(member);
        ASSERT_NE(found, nullptr) << group.prefab << " has no " << member;
        // One copy of the three groups gives 1 + 2 + 2 = 5 members, so ten are checked. The joined
        // name tells them apart in a failure message.
        members.emplace_back(std::string(group.prefab) + "/" + member, found);
      }
    }
    x += 1.45f;
  }
  camera.orthographicSize = 4.0f;
  camera.transform().SetPosition(Vector3(0.0f, 10.0f, -9.0f));
  Step(2);
  platform::Renderer& renderer = engine->GetModule<platform::Renderer>();
  renderer.RenderNow();
  platform::Image image;
  ASSERT_TRUE(renderer.Backend().TryReadPixels(image));
  EXPECT_TRUE(image.TryWritePng(QUENBY_BINARY_DIR "/visitor_groups.png", error)) << error;

  // Something other than the ground drawn around each member's middle.
  for (const auto& [name, member] : members) {
    // Viewport coordinates run from 0 to 1 across the picture. The point is raised 0.3 above the
    // member's own position, so that the window lies over its body and not at its origin.
    const Vector3 v = camera.WorldToViewportPoint(member->transform().position() + Vector3(0.0f, 0.3f, 0.0f));
    ASSERT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) << name << " is out of the picture";
    const int cx = static_cast<int>(v.x * float(image.width));
    const int cy = static_cast<int>(v.y * float(image.height));
    int drawn = 0;
    // The window is 11 by 11 pixels, 121 in all, centred on the projected point.
    for (int py = cy - 5; py <= cy + 5; ++py) {
      for (int px = cx - 5; px <= cx + 5; ++px) {
        const Color c = image.At(px, py);
        // The three channel differences are added up. With 0.03 in each channel the sum is 0.09
        // and the pixel counts as ground; with 0.04 it is 0.12 and counts as drawn.
        const float off = std::abs(c.r - VisitorGroupsGround.r) + std::abs(c.g - VisitorGroupsGround.g) +
                          std::abs(c.b - VisitorGroupsGround.b);
        if (off > 0.1f) ++drawn;
      }
    }
    // At least 41 of the 121 pixels must differ, about a third, so a few stray pixels are not
    // enough.
    EXPECT_GT(drawn, 40) << name << " does not show";
  }
}

}  // namespace
