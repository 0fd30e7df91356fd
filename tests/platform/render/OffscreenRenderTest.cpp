/*
 * Draws small scenes through the real GL backend and checks the pixels that come back. A test
 * places props, Capture steps one frame and reads the picture, and PixelAt uses the camera's own
 * projection to find where a world point landed. Props are unlit unless a test asks otherwise, so
 * their colours can be compared almost exactly. Draw statistics, overlay passes, screenshots and
 * window resizing are checked on the same fixture.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/HeadlessEngine.h"
#include "support/OffscreenGl.h"

using platform::Color;
using platform::GameObject;
using platform::Hex;
using platform::PrimitiveShape;
using platform::Vector3;

namespace {

constexpr Color GroundColor = Hex(0x3c8a2e);
constexpr Color BoxColor = Hex(0xd03a30);

// Renders through the real GL backend on SDL's offscreen driver; skipped
// where no GL 3.3 context can be made.
class OffscreenRenderTest : public testing_support::HeadlessEngine {
 protected:
  // The context is attached here and not in a constructor because GTEST_SKIP returns from the
  // function, and a skip in SetUp keeps the test body from running with a null camera.
  void SetUp() override {
    std::string error;
    if (!testing_support::TryAttachOffscreenGl(*engine, error)) GTEST_SKIP() << "no GL here: " << error;
    camera = &testing_support::CreateTestCamera();
  }

  platform::Renderer& renderer() { return engine->GetModule<platform::Renderer>(); }
  platform::MeshRenderer& Add(const PrimitiveShape& shape, const Vector3& at, Color color, bool unlit = true) {
    GameObject& o = Create("Prop");
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<platform::MeshRenderer>(shape, color);
    r.material.unlit = unlit;
    return r;
  }
  void AddGround() { Add(PrimitiveShape::Plane(40.0f, 40.0f), {0.0f, 0.0f, 0.0f}, GroundColor); }

  platform::Image Capture() {
    Step();
    platform::Image image;
    EXPECT_TRUE(renderer().Backend().TryReadPixels(image));
    return image;
  }
  // The pixel a world point lands on.
  static Color PixelAt(const platform::Image& image, const platform::Camera& camera, const Vector3& world) {
    // Viewport coordinates run from 0 to 1 with y upwards, which matches the image's bottom-first
    // rows. In a 540 by 960 picture the centre (0.5, 0.5) becomes pixel (270, 480).
    const Vector3 v = camera.WorldToViewportPoint(world);
    return image.At(static_cast<int>(v.x * float(image.width)), static_cast<int>(v.y * float(image.height)));
  }
  // The default tolerance is two and a half steps of an 8-bit channel, which absorbs rounding on
  // the way through the framebuffer.
  static void ExpectColor(const Color& actual, const Color& expected, float tolerance = 2.5f / 255.0f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
  }

  platform::Camera* camera = nullptr;
};

}  // namespace

// Picture tests step many frames and look at a few: the others are not drawn.
TEST_F(OffscreenRenderTest, FramesWaitForRenderNowWhenNotDrawnEveryFrame) {
  AddGround();
  renderer().SetDrawsEveryFrame(false);
  GameObject& box = Add(PrimitiveShape::Box(Vector3(1.0f)), {1.5f, 0.5f, 1.0f}, BoxColor).gameObject();
  Step();
  EXPECT_EQ(renderer().Stats().drawCalls, 0) << "a stepped frame drew";
  // Draws the ground and the box without advancing the scene. The pixels are then read directly,
  // since Capture would step another frame.
  renderer().RenderNow();
  EXPECT_EQ(renderer().Stats().drawCalls, 2);
  platform::Image image;
  ASSERT_TRUE(renderer().Backend().TryReadPixels(image));
  ExpectColor(PixelAt(image, *camera, {1.5f, 1.0f, 1.0f}), BoxColor);

  renderer().SetDrawsEveryFrame(true);
  box.SetActive(false);
  image = Capture();
  ExpectColor(PixelAt(image, *camera, {1.5f, 0.0f, 1.0f}), GroundColor);  // drawn again each frame
}

TEST_F(OffscreenRenderTest, GroundAndABoxWhereTheyStand) {
  AddGround();
  Add(PrimitiveShape::Box(Vector3(1.0f)), {1.5f, 0.5f, 1.0f}, BoxColor);
  const platform::Image image = Capture();
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  ExpectColor(PixelAt(image, *camera, {-1.5f, 0.0f, -2.0f}), GroundColor);
  ExpectColor(PixelAt(image, *camera, {1.5f, 1.0f, 1.0f}), BoxColor);  // the middle of its top
  ExpectColor(PixelAt(image, *camera, {1.5f, 0.5f, 0.5f}), BoxColor);  // the middle of its front
  // The box's place mirrored in x: a picture flipped left to right would show the box here.
  ExpectColor(PixelAt(image, *camera, {-1.5f, 0.0f, 1.0f}), GroundColor);
  EXPECT_EQ(renderer().Stats().drawCalls, 2);
  // A plane is two triangles, and a box has six faces of two each.
  EXPECT_EQ(renderer().Stats().triangles, 2 + 12);
}

TEST_F(OffscreenRenderTest, TheBackgroundShowsWhereNothingIs) {
  const platform::Image image = Capture();
  ExpectColor(image.At(5, 5), camera->backgroundColor);
  ExpectColor(image.At(image.width / 2, image.height - 5), camera->backgroundColor);
}

TEST_F(OffscreenRenderTest, OnlyOutwardFacesAreDrawn) {
  // With the winding backwards the front faces would be culled and the
  // inner box would show through the outer one.
  Add(PrimitiveShape::Box(Vector3(2.0f)), {0.0f, 1.0f, 0.0f}, Hex(0xffffff));
  Add(PrimitiveShape::Box(Vector3(1.0f)), {0.0f, 1.0f, 0.0f}, Hex(0x0000ff));
  const platform::Image image = Capture();
  // The centres of the outer box's front face at z = -1 and, next, its top at y = 2. The inner box
  // lies behind both.
  ExpectColor(PixelAt(image, *camera, {0.0f, 1.0f, -1.0f}), Hex(0xffffff));
  ExpectColor(PixelAt(image, *camera, {0.0f, 2.0f, 0.0f}), Hex(0xffffff));
}

// Only the box is lit; the ground stays unlit, so the spot beside the shadow must still match
// GroundColor. The walker has no mesh, which leaves the blob as the one thing that can darken the
// ground under it. The spot beside it is 1 unit away, clear of the 0.6 blob.
TEST_F(OffscreenRenderTest, LightFallsOnTopAndShadowsDarkenTheGround) {
  AddGround();
  Add(PrimitiveShape::Box(Vector3(1.0f)), {1.5f, 0.5f, 1.0f}, BoxColor, false);
  GameObject& walker = Create("Walker");
  walker.transform().SetPosition({-1.5f, 0.0f, 2.0f});
  walker.AddComponent<platform::BlobShadow>(0.6f, 0.6f);
  renderer().Settings().lightDirection = Vector3(0.0f, -1.0f, 0.0f);  // straight down
  const platform::Image image = Capture();

  const Color top = PixelAt(image, *camera, {1.5f, 1.0f, 1.0f});
  // The front face runs parallel to the light, so it gets less of it than the top.
  const Color front = PixelAt(image, *camera, {1.5f, 0.5f, 0.5f});
  EXPECT_GT(top.r, front.r + 0.05f) << "the face under the light is brighter";
  EXPECT_GT(top.r, top.g * 2.0f) << "and still red";

  const Color underShadow = PixelAt(image, *camera, {-1.5f, 0.0f, 2.0f});
  const Color beside = PixelAt(image, *camera, {-1.5f, 0.0f, 3.0f});
  ExpectColor(beside, GroundColor);
  EXPECT_LT(underShadow.g, GroundColor.g - 0.1f);
  EXPECT_EQ(renderer().Stats().shadows, 1);
}

TEST_F(OffscreenRenderTest, WorldOverlaysRunWithTheMainViewUntilTheirOwnerGoes) {
  struct Owner : platform::Component {};
  GameObject& labels = Create("Labels");
  auto& owner = labels.AddComponent<Owner>();
  int runs = 0;
  platform::Vector3 seenCamera(0.0f);
  renderer().AddOverlayPass(owner, platform::Renderer::OverlayStage::World, 0,
                            [&](const platform::Renderer::OverlayContext& context) {
                              ++runs;
                              // A failed assertion returns only from this callback, which is
                              // enough to keep the next line from using a null view.
                              ASSERT_NE(context.view, nullptr);
                              seenCamera = context.view->cameraPosition;
                            });
  Step(2);
  EXPECT_EQ(runs, 2);
  EXPECT_FLOAT_EQ(seenCamera.y, 10.0f);
  // The callback holds references to this test's locals, so it must stop with its owner. The count
  // stays at 2 through both later frames.
  platform::Destroy(labels);
  Step(2);
  EXPECT_EQ(runs, 2);
}

TEST_F(OffscreenRenderTest, ScreenshotsShowTheFrameTheRightWayUp) {
  AddGround();
  const Vector3 farBox(0.0f, 0.5f, 5.0f);  // near the top of the screen
  Add(PrimitiveShape::Box(Vector3(1.0f)), farBox, BoxColor);
  Capture();
  const std::string path = ::testing::TempDir() + "offscreen_render_test.png";
  std::string error;
  ASSERT_TRUE(renderer().TrySaveScreenshot(path, error)) << error;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  std::remove(path.c_str());
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  const Vector3 v = camera->WorldToViewportPoint(farBox);
  ASSERT_GT(v.y, 0.7f);
  // Files start at the top row, so y is turned over: v.y = 0.75 would give row 240 of 960. The
  // check that v.y is above 0.7 matters, because near the middle an upside-down picture could
  // still hit the box.
  const int x = static_cast<int>(v.x * float(w));
  const int rowFromTop = static_cast<int>((1.0f - v.y) * float(h));
  const unsigned char* p = pixels + (static_cast<size_t>(rowFromTop) * w + x) * 4;
  // The red and green bytes of BoxColor; the ground's red is only 0x3c.
  EXPECT_NEAR(p[0], 0xd0, 3);
  EXPECT_NEAR(p[1], 0x3a, 3);
  stbi_image_free(pixels);
}

TEST_F(OffscreenRenderTest, AResizedWindowKeepsThePortraitViewBetweenBars) {
  AddGround();
  Add(PrimitiveShape::Box(Vector3(1.0f)), {1.5f, 0.5f, 1.0f}, BoxColor);
  SDL_SetWindowSize(renderer().window()->Native(), 1000, 600);
  const platform::Image image = Capture();
  // 600 * 9 / 16 is 337.5, rounded up. The image covers only the view, leaving out the bars that
  // fill the rest of the 1000 pixels.
  EXPECT_EQ(image.width, 338) << "600 high at 9:16";
  EXPECT_EQ(image.height, 600);
  ExpectColor(PixelAt(image, *camera, {1.5f, 1.0f, 1.0f}), BoxColor);  // the same view, only smaller
  ExpectColor(PixelAt(image, *camera, {-1.5f, 0.0f, -2.0f}), GroundColor);
}
