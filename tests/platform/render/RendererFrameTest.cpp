/*
 * Builds render frames on the CPU and checks what they collect: instance batches per mesh, a
 * sorted transparent list, blob shadows, particles and one view per camera. The fixture supplies a
 * main camera and Add places props in front of it. A test then calls BuildFrame and reads the
 * result through View. Step runs engine frames, which moves particles along, but it leaves no view
 * behind in a headless run, so tests that inspect a view call BuildFrame after it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessEngine.h"

using platform::Color;
using platform::GameObject;
using platform::MeshRenderer;
using platform::PrimitiveShape;
using platform::Renderer;
using platform::Vector3;

namespace {

// A camera 45° above the origin seeing about 11 × 20 units of ground; frames
// are built without a GPU.
class RendererFrameTest : public testing_support::HeadlessEngine {
 protected:
  // Being as far back as it is high, 20 units each, the camera's 45 degree pitch aims the centre
  // of its view at the origin, so props near the origin are visible.
  RendererFrameTest() {
    GameObject& o = Create("Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition({0.0f, 20.0f, -20.0f});
    o.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    camera = &o.AddComponent<platform::Camera>();
    camera->orthographicSize = 10.0f;
  }
  MeshRenderer& Add(const PrimitiveShape& shape, const Vector3& at, Color color = {}) {
    GameObject& o = Create("Prop");
    o.transform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(shape, color);
  }
  Renderer& renderer() { return engine->GetModule<Renderer>(); }
  // The index must be below Frame().viewCount. The view is looked up on each call, so it reflects
  // the latest BuildFrame.
  const platform::RenderView& View(size_t i = 0) { return renderer().Frame().views[i]; }
  // Batches with no instances are left out, so the result counts only groups that have something
  // to draw.
  static size_t NonEmptyBatches(const platform::RenderView& view) {
    size_t n = 0;
    for (const auto& b : view.batches) n += b.instances.empty() ? 0 : 1;
    return n;
  }

  platform::Camera* camera;
};

}  // namespace

TEST_F(RendererFrameTest, SharedMeshesBatchIntoOneDrawEach) {
  const PrimitiveShape shapes[] = {PrimitiveShape::Box(Vector3(0.5f)), PrimitiveShape::Sphere(0.3f),
                                   PrimitiveShape::Cylinder(0.2f, 0.6f), PrimitiveShape::Capsule(0.2f, 0.8f)};
  for (int i = 0; i < 200; ++i) {
    // The 200 props cycle through 4 shapes, 50 of each, and through 5 colours, so each shape
    // appears in every colour. Positions run from -4.5 to 4.5 in x and from -4 to 3.6 in z, which
    // keeps them all in view.
    Add(shapes[i % 4], {float(i % 10) - 4.5f, 0.0f, float(i / 10) * 0.4f - 4.0f}, platform::Hex(0x102030 * (i % 5)));
  }
  renderer().BuildFrame();
  ASSERT_EQ(renderer().Frame().viewCount, 1u);
  EXPECT_EQ(View().visibleRenderers, 200);
  EXPECT_EQ(NonEmptyBatches(View()), 4u) << "different colours still share a batch";
  for (const auto& b : View().batches) EXPECT_EQ(b.instances.size(), 50u);
}

TEST_F(RendererFrameTest, WhatIsNotSeenIsNotDrawn) {
  Add(PrimitiveShape::Box(Vector3(1.0f)), {0.0f, 0.0f, 0.0f});
  Add(PrimitiveShape::Box(Vector3(1.0f)), {40.0f, 0.0f, 0.0f});  // off to the side
  MeshRenderer& disabled = Add(PrimitiveShape::Box(Vector3(1.0f)), {1.0f, 0.0f, 0.0f});
  disabled.SetEnabled(false);
  MeshRenderer& inactive = Add(PrimitiveShape::Box(Vector3(1.0f)), {2.0f, 0.0f, 0.0f});
  inactive.gameObject().SetActive(false);
  MeshRenderer& otherLayer = Add(PrimitiveShape::Box(Vector3(1.0f)), {-1.0f, 0.0f, 0.0f});
  otherLayer.gameObject().SetLayer(5);
  // Clears bit 5 alone, so this camera skips layer 5 and still sees the others.
  camera->cullingMask = ~(1u << 5);
  MeshRenderer& noMesh = Add(PrimitiveShape::Box(Vector3(1.0f)), {-2.0f, 0.0f, 0.0f});
  noMesh.SetMesh(nullptr);

  renderer().BuildFrame();
  EXPECT_EQ(View().visibleRenderers, 1);
  // Only the box at x = 40 counts as culled. The disabled, inactive, masked and mesh-less ones are
  // passed over without entering either count.
  EXPECT_EQ(View().culledRenderers, 1);
  ASSERT_EQ(NonEmptyBatches(View()), 1u);

  disabled.SetEnabled(true);
  inactive.gameObject().SetActive(true);
  renderer().BuildFrame();
  // The first box and the two just switched on make three; the one on layer 5 and the one without
  // a mesh still stay out.
  EXPECT_EQ(View().visibleRenderers, 3) << "back once enabled";
}

TEST_F(RendererFrameTest, LitAndUnlitAndBlendedSurfacesGoApart) {
  const auto shape = PrimitiveShape::Sphere(0.5f);
  Add(shape, {0.0f, 0.0f, 0.0f});
  Add(shape, {1.0f, 0.0f, 0.0f}).material.unlit = true;
  // The nearer surface is added first, so creation order would give the wrong result and only real
  // sorting passes.
  Add(shape, {0.0f, 0.0f, -2.0f}, {1.0f, 1.0f, 1.0f, 0.5f});  // nearer the camera
  Add(shape, {0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f, 0.5f});   // further away
  renderer().BuildFrame();
  // All four share a mesh, yet the lit and unlit opaque ones need separate batches. The two
  // half-transparent ones go to their own list, because blending depends on drawing order.
  EXPECT_EQ(NonEmptyBatches(View()), 2u);
  ASSERT_EQ(View().transparent.size(), 2u);
  EXPECT_GT(View().transparent[0].depth, View().transparent[1].depth) << "blended surfaces draw far to near";
  // In a glm matrix, column 3 holds the translation and its element 2 is z, so this identifies the
  // surface placed at z = 3.
  EXPECT_FLOAT_EQ(View().transparent[0].instance.model[3][2], 3.0f);
}

TEST_F(RendererFrameTest, ShadowsAndParticlesJoinTheView) {
  GameObject& walker = Create("Walker");
  walker.AddComponent<platform::BlobShadow>(0.4f, 0.5f);
  GameObject& flyer = Create("Flyer");
  flyer.transform().SetPosition({1.0f, 1.5f, 0.0f});
  flyer.AddComponent<platform::BlobShadow>(0.4f, 0.5f);  // half way up its fade height
  GameObject& gone = Create("TooHigh");
  gone.transform().SetPosition({2.0f, 5.0f, 0.0f});
  gone.AddComponent<platform::BlobShadow>(0.4f, 0.5f);
  GameObject& puff = Create("Puff");
  auto& particles = puff.AddComponent<platform::ParticleSystem>();
  particles.bursts = {{0.0f, 7}};
  // The burst is emitted while the engine steps, so a frame has to pass before BuildFrame can find
  // any particles.
  Step();

  renderer().BuildFrame();
  // Three objects cast shadows but only two are kept. A height of 1.5 is half of the fade height,
  // which makes that 3, and the third object at height 5 is beyond it. At half way the strength
  // drops from 0.5 to 0.25.
  ASSERT_EQ(View().shadows.size(), 2u);
  EXPECT_FLOAT_EQ(View().shadows[0].strength, 0.5f);
  EXPECT_FLOAT_EQ(View().shadows[0].position.y, platform::BlobShadow::Lift);
  EXPECT_NEAR(View().shadows[1].strength, 0.25f, 1e-5f) << "fades with height";
  EXPECT_GT(View().shadows[1].radius, 0.4f) << "and spreads";
  EXPECT_EQ(View().particles.size(), 7u);
}

TEST_F(RendererFrameTest, CamerasDrawInDepthOrder) {
  GameObject& overlay = Create("Overlay");
  auto& second = overlay.AddComponent<platform::Camera>();
  // This camera is created second but has the lower depth, so creation order cannot pass the test.
  // The views are told apart by height: this one sits at 0 and the fixture's camera at 20.
  second.depth = -1.0f;
  renderer().BuildFrame();
  ASSERT_EQ(renderer().Frame().viewCount, 2u);
  EXPECT_FLOAT_EQ(View(0).cameraPosition.y, 0.0f) << "the lower depth first";
  EXPECT_FLOAT_EQ(View(1).cameraPosition.y, 20.0f);
}

TEST_F(RendererFrameTest, HeadlessFramesBuildAndDrawNothing) {
  Add(PrimitiveShape::Box(Vector3(1.0f)), {0.0f, 0.0f, 0.0f});
  // Three whole engine frames run with a visible box in the scene, and still no view or draw call
  // results.
  Step(3);
  EXPECT_FALSE(renderer().DrawsPixels());
  EXPECT_EQ(renderer().Frame().viewCount, 0u);
  EXPECT_EQ(renderer().Stats().drawCalls, 0);
  std::string error;
  // Without pixels to save, the failure comes back as false plus a filled message, not as an
  // exception.
  EXPECT_FALSE(renderer().TrySaveScreenshot("/nonexistent/never.png", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(RendererFrameTest, ASteadyFrameAllocatesNothing) {
  for (int i = 0; i < 50; ++i) {
    MeshRenderer& r = Add(i % 2 == 0 ? PrimitiveShape::Sphere(0.3f) : PrimitiveShape::Box(Vector3(0.4f)),
                          {float(i % 10) - 4.5f, 0.0f, float(i / 10)}, platform::Hex(0x336699));
    if (i % 5 == 0) r.gameObject().AddComponent<platform::BlobShadow>(0.3f);
  }
  Add(PrimitiveShape::Sphere(0.3f), {0.0f, 0.0f, -1.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
  GameObject& fountain = Create("Fountain");
  // Kept inactive while it is set up, so the component wakes with its final settings.
  fountain.SetActive(false);
  auto& spray = fountain.AddComponent<platform::ParticleSystem>();
  spray.looping = true;
  spray.bursts.clear();
  spray.rateOverTime = 30.0f;
  fountain.SetActive(true);
  for (int i = 0; i < 120; ++i) {  // warm up: every list at its working size
    Step();
    renderer().BuildFrame();
  }
  // Counting starts only after the warm-up, when the lists have grown. In the 30 counted frames
  // the fountain still emits 30 particles per second, about 15 in all, so the test covers emission
  // and list refilling as well as an idle scene.
  testing_support::AllocationCounter counter;
  for (int i = 0; i < 30; ++i) {
    Step();
    renderer().BuildFrame();
  }
  EXPECT_EQ(counter.Count(), 0u);
}
