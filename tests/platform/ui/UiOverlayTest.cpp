/*
 * Renders the UI with the real GL painter into an offscreen window and checks pixels read back
 * from it. Each test builds canvases, calls Capture(), which runs one frame and returns the
 * picture, and looks at chosen points or counts. The first test uses the CPU painter as the
 * reference for the same UI. The tests on world canvases project a scene point through the camera
 * to find the pixel where it should appear. Changes to the UI show up only in a later Capture().
 */
#include "platform/ui/UiOverlay.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/OffscreenGl.h"
#include "support/UiFixture.h"

using platform::Color;
using platform::GameObject;
using platform::Vector3;
using platform::ui::Canvas;
using platform::ui::UiFactory;

namespace {

// The UI drawn by the GL painter through the real renderer on SDL's
// offscreen driver; skipped where no GL 3.3 context can be made.
class UiOverlayTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    std::string error;
    // GTEST_SKIP leaves SetUp at once and the test body is not run, so no test gets to use the
    // camera while it is still null.
    if (!testing_support::TryAttachOffscreenGl(*engine, error)) GTEST_SKIP() << "no GL here: " << error;
    camera = &testing_support::CreateTestCamera();
    platform::ui::UiOverlay::Install();
  }
  platform::Renderer& renderer() { return engine->GetModule<platform::Renderer>(); }
  platform::Image Capture() {
    Step();
    platform::Image image;
    // An EXPECT and not an ASSERT, because ASSERT can only be used in functions returning void. A
    // failed read therefore does not stop the test, and callers that need a picture check its
    // width themselves.
    EXPECT_TRUE(renderer().Backend().TryReadPixels(image));
    return image;
  }
  platform::Camera* camera = nullptr;
};

// The largest difference among red, green and blue; alpha is left out. For example (1, 0.5, 0)
// against (0.9, 0.5, 0.2) gives 0.2.
float Difference(const Color& a, const Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

TEST_F(UiOverlayTest, GlPixelsMatchTheCpuPainterOverTheScene) {
  Canvas& canvas = MakeCanvas();
  auto& panel = UiFactory::CreatePanel(canvas, "Panel", {1, 1, 1, 1}, 20);
  panel.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {400, 200});
  auto& label = UiFactory::CreateText(panel, "Label", "Quenby 123", 40, {0.1f, 0.2f, 0.8f, 1});
  label.rectTransform().Stretch();
  UiFactory::CreateIcon(panel, "Icon", "🦒", 64).rectTransform().Place({0, 1}, {10, -10}, {64, 64});
  const platform::Image gl = Capture();
  ASSERT_GT(gl.width, 0);
  // The pictures are compared pixel by pixel, so both painters must work at the same size.
  ASSERT_EQ(ui.ScreenSize(), platform::Vector2(float(gl.width), float(gl.height)));
  Paint();  // the same UI on the CPU, over transparency
  int compared = 0;
  int close = 0;
  int ink = 0;
  for (int y = 0; y < gl.height; y += 2) {
    for (int x = 0; x < gl.width; x += 2) {
      const Color cpu = ColorAt(x, y);
      // GL blends the UI over the scene and the CPU over nothing, so partly transparent pixels
      // differ even when both are right.
      if (cpu.a < 0.999f) continue;  // only where the UI covers the scene fully
      ++compared;
      close += Difference(cpu, gl.At(x, y)) < 12.0f / 255.0f ? 1 : 0;
      // The label's colour has blue 0.8 and red 0.1 and is counted. The white panel has red 1 and
      // is not.
      ink += cpu.b > 0.6f && cpu.r < 0.3f ? 1 : 0;
    }
  }
  // The panel of 400×200 gives about 200 × 100 = 20000 samples at every second pixel. The minimum
  // makes sure that the share of close pixels below is taken from a real number of them.
  EXPECT_GT(compared, 15000);
  EXPECT_GT(ink, 100) << "the blue label is there";
  // Up to 3 in 100 samples may differ by more. With 20000 compared, more than 19400 must be close.
  EXPECT_GT(close, compared * 97 / 100) << "GL and CPU painters agree";
  // Outside the panel the scene shows through.
  const Color sky = gl.At(5, 5);
  EXPECT_NEAR(sky.b, 0x60 / 255.0f, 0.03f);
}

TEST_F(UiOverlayTest, WorldLabelsSitOverTheirPointInTheScene) {
  Canvas& tag = UiFactory::CreateWorldCanvas("PriceTag", {80, 40}, 100.0f);
  tag.transform().SetPosition({2.0f, 1.0f, 1.0f});
  UiFactory::CreateImage(tag, "Back", {1, 0.9f, 0, 1}).rectTransform().Stretch();
  const platform::Image gl = Capture();
  const Vector3 v = camera->WorldToViewportPoint({2.0f, 1.0f, 1.0f});
  // A viewport point is a fraction of the picture, so multiplying by the size gives the pixel: 0.5
  // of a width of 540 is 270.
  const Color at = gl.At(static_cast<int>(v.x * float(gl.width)), static_cast<int>(v.y * float(gl.height)));
  EXPECT_GT(at.r, 0.95f);
  EXPECT_GT(at.g, 0.85f);
  EXPECT_LT(at.b, 0.1f);
}

TEST_F(UiOverlayTest, TextChangesReachTheTexture) {
  Canvas& canvas = MakeCanvas();
  auto& label = UiFactory::CreateText(canvas, "Label", "1", 60, {1, 1, 1, 1});
  label.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {400, 100});
  // This first frame gets the texture to the GPU with only the glyph "1" in use. The glyphs of the
  // next text are added afterwards, so they show only if the changed page is uploaded again.
  Capture();
  label.SetText("8888 WWW");  // glyphs the atlas has not seen yet
  const platform::Image gl = Capture();
  int white = 0;
  for (int y = 0; y < gl.height; ++y) {
    for (int x = 0; x < gl.width; ++x) white += gl.At(x, y).g > 0.9f ? 1 : 0;
  }
  EXPECT_GT(white, 800);
}

namespace {

// A floor badge (a world canvas facing the camera at floor height) and a
// box standing on it where the keeper would.
struct UiOverlayTestBadge {
  // Plain pointers that own nothing. The test ends both objects with platform::Destroy.
  Canvas* canvas;
  GameObject* keeper;
};

// Builds the scene for one pass and returns what the caller must destroy afterwards. The box is
// 1.5 high with its centre at 0.75, so it stands on y = 0.
UiOverlayTestBadge UiOverlayTestFloorScene(bool depthTest) {
  GameObject& keeper = GameObject::Create("Keeper");
  keeper.transform().SetPosition({0.0f, 0.75f, 0.0f});
  auto& body = keeper.AddComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box(Vector3(0.6f, 1.5f, 0.6f)),
                                                           platform::Hex(0x2040ff));
  // Unlit, so the pixels can be compared with the plain colour whatever the lighting is.
  body.material.unlit = true;
  // The floor the badge stands on, its top at y = 0.
  GameObject& floor = GameObject::Create("Floor", &keeper.transform());
  floor.transform().SetPosition({0.0f, -0.05f, 0.0f});
  auto& ground = floor.AddComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box(Vector3(30.0f, 0.1f, 30.0f)),
                                                            platform::Hex(0x20a040));
  ground.material.unlit = true;
  Canvas& badge = UiFactory::CreateWorldCanvas("Badge", {300, 300}, 100.0f);
  badge.SetFaceCamera(true);
  badge.SetDepthTest(depthTest);
  // Slightly above the floor's top at 0, so that the two do not lie at the same height.
  badge.transform().SetPosition({0.0f, 0.06f, 0.0f});
  UiFactory::CreateImage(badge, "Back", {1, 0.9f, 0, 1}).rectTransform().Stretch();
  return {&badge, &keeper};
}

}  // namespace

TEST_F(UiOverlayTest, AFloorBadgeStaysBehindTheKeeperStandingOnIt) {
  // Runs the same scene in both modes. Only the pixel on the keeper's chest may differ between
  // them; the badge must show beside the keeper and below its foot either way.
  for (bool depthTest : {false, true}) {
    SCOPED_TRACE(depthTest ? "depth-tested" : "drawn over the scene");
    UiOverlayTestBadge scene = UiOverlayTestFloorScene(depthTest);
    const platform::Image gl = Capture();
    ASSERT_GT(gl.width, 0);
    const auto pixel = [&](const Vector3& world) {
      const Vector3 v = camera->WorldToViewportPoint(world);
      return gl.At(static_cast<int>(v.x * float(gl.width)), static_cast<int>(v.y * float(gl.height)));
    };
    // The box is 0.6 deep, so its front face is at z = -0.3.
    const Color chest = pixel({0.0f, 1.1f, -0.3f});  // the keeper's front, well above the floor
    // The box reaches only to x = 0.3, so at 1.2 nothing of the keeper is in the way.
    const Color beside = pixel({1.2f, 0.06f, 0.0f});  // the badge beside the keeper
    EXPECT_GT(beside.r, 0.9f) << "the badge shows around the keeper";
    EXPECT_LT(beside.b, 0.2f);
    // Below its foot on screen the badge hangs in front of the floor nearer the
    // camera: it must not sink into it (its lower half cut off).
    const Vector3 foot = camera->WorldToViewportPoint({0.0f, 0.06f, 0.0f});
    // One unit along the camera's up and right axes, seen on screen. Such steps keep the distance
    // to the camera, so they can be scaled: low lies 1.2 units below the foot and 1 to the right,
    // which keeps it clear of the keeper.
    const Vector3 up = camera->WorldToViewportPoint(Vector3{0.0f, 0.06f, 0.0f} + camera->transform().up());
    const Vector3 right = camera->WorldToViewportPoint(Vector3{0.0f, 0.06f, 0.0f} + camera->transform().right());
    const Vector3 low = foot - (up - foot) * 1.2f + (right - foot) * 1.0f;
    const Color lowerHalf = gl.At(static_cast<int>(low.x * float(gl.width)), static_cast<int>(low.y * float(gl.height)));
    EXPECT_GT(lowerHalf.r, 0.9f) << "the lower half of the badge shows over the floor";
    EXPECT_LT(lowerHalf.b, 0.2f);
    if (depthTest) {
      // The keeper's colour has full blue and red 0x20 / 255 = 0.13, while the badge has no blue
      // and full red, so the two cannot be confused.
      EXPECT_GT(chest.b, 0.8f) << "the keeper is in front of its badge";
      EXPECT_LT(chest.r, 0.3f);
    } else {
      EXPECT_GT(chest.r, 0.9f) << "without depth the badge covers the keeper";
    }
    platform::Destroy(scene.canvas->gameObject());
    platform::Destroy(*scene.keeper);
    // Runs a frame after the destruction, so the next pass does not start with the old scene still
    // in place.
    Step();
  }
}
