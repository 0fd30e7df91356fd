/*
 * Checks how a camera brain picks the live virtual camera and moves the real camera to it. Tests
 * enable, disable or re-rank virtual cameras, call Step, and read the result from the main
 * camera's position and orthographic size. The frame that notices a change is the blend's t = 0,
 * so a blend of 60 frames is complete after 61 steps, and the step counts below include that extra
 * one. The easing curves are also checked alone, without an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "support/HeadlessEngine.h"

using platform::CameraBlend;
using platform::CameraBrain;
using platform::GameObject;
using platform::Vector3;
using platform::VirtualCamera;

namespace {

struct BrainOwner : platform::Component {};

// A main camera with a brain and two virtual cameras: A (priority 10) live at
// x = 0, B (priority 20) disabled at x = 10. Blends last 1 s, 60 frames.
class CameraBrainTest : public testing_support::HeadlessEngine {
 protected:
  // B is disabled before the first Step, so that Step settles on A and each test starts with A
  // live and no blend towards B under way.
  CameraBrainTest() {
    GameObject& main = Create("Main");
    main.SetTag("MainCamera");
    camera = &main.AddComponent<platform::Camera>();
    brain = &main.AddComponent<CameraBrain>();
    brain->defaultBlend = {CameraBlend::Style::EaseInOut, 1.0f};
    a = &MakeVirtual("A", {0.0f, 5.0f, 0.0f}, 10, 4.0f);
    b = &MakeVirtual("B", {10.0f, 5.0f, 0.0f}, 20, 8.0f);
    b->SetEnabled(false);
    Step();
  }
  VirtualCamera& MakeVirtual(const char* name, const Vector3& at, int priority, float size) {
    GameObject& o = Create(name);
    o.transform().SetPosition(at);
    auto& v = o.AddComponent<VirtualCamera>();
    v.priority = priority;
    v.lens.orthographicSize = size;
    return v;
  }
  float CameraX() const { return camera->transform().position().x; }

  platform::Camera* camera;
  CameraBrain* brain;
  VirtualCamera* a;
  VirtualCamera* b;
};

}  // namespace

TEST_F(CameraBrainTest, BlendsFromTheLiveCameraToTheNewOneWithEaseInOut) {
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_FLOAT_EQ(CameraX(), 0.0f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);

  // The active camera changes in the frame that sees B enabled, while the picture still matches A;
  // the two agree again only when the blend ends.
  b->SetEnabled(true);
  Step();  // the blend starts: t = 0
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(CameraX(), 0.0f, 1e-4f);
  EXPECT_NEAR(camera->orthographicSize, 4.0f, 1e-4f);

  Step(15);  // a quarter: ease in-out is slow at the start (4t³ = 1/16)
  EXPECT_NEAR(CameraX(), 10.0f / 16.0f, 1e-3f);
  Step(15);  // half way
  EXPECT_NEAR(CameraX(), 5.0f, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize, 6.0f, 1e-3f);
  EXPECT_TRUE(brain->IsBlending());

  Step(31);  // the end (one more frame than the blend time, for rounding)
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(CameraX(), 10.0f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
}

TEST_F(CameraBrainTest, ReportsEachCameraGoingLive) {
  std::vector<std::pair<VirtualCamera*, VirtualCamera*>> events;
  GameObject& listener = Create("Listener");
  auto& owner = listener.AddComponent<BrainOwner>();
  // Subscribing after the fixture's first Step means A's own activation is not in events. AddTo
  // ties the subscription to the owner component's life.
  brain->CameraActivatedObservable()
      .Subscribe([&](const platform::CameraActivation& a) { events.emplace_back(a.incoming, a.outgoing); })
      .AddTo(owner);

  b->SetEnabled(true);
  Step();
  b->SetEnabled(false);
  Step();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], std::make_pair(b, a));
  EXPECT_EQ(events[1], std::make_pair(a, b));

  // The Step lets the destroy take effect before B is enabled, a switch that would otherwise add a
  // third event.
  platform::Destroy(listener);
  Step();
  b->SetEnabled(true);
  Step();
  EXPECT_EQ(events.size(), 2u) << "a destroyed owner hears nothing more";
}

TEST_F(CameraBrainTest, HighestPriorityWinsAndTiesGoToTheLatestEnabled) {
  VirtualCamera& c = MakeVirtual("C", {-10.0f, 5.0f, 0.0f}, 10, 4.0f);
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &c) << "same priority as A, enabled later";
  b->SetEnabled(true);
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  // The priority is changed while B stays enabled, so the brain has to notice the new value by
  // itself. C then wins with 10 against 5, and over A by having been enabled later.
  b->priority = 5;
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &c);
}

TEST_F(CameraBrainTest, AnInterruptedBlendStartsFromWhereTheViewIs) {
  b->SetEnabled(true);
  Step(31);  // half way to B: x = 5
  ASSERT_NEAR(CameraX(), 5.0f, 1e-3f);
  // The new blend starts from the current view at x = 5 and not from B's 10, so there is no jump.
  // Half way to A is then 2.5.
  b->SetEnabled(false);
  Step();  // back towards A, from the middle
  EXPECT_NEAR(CameraX(), 5.0f, 1e-3f);
  Step(30);
  EXPECT_NEAR(CameraX(), 2.5f, 1e-3f);
  Step(31);
  EXPECT_FLOAT_EQ(CameraX(), 0.0f);
}

TEST_F(CameraBrainTest, CutsAndCustomBlends) {
  brain->customBlends.push_back({"A", "B", {CameraBlend::Style::Cut, 0.0f}});
  brain->customBlends.push_back({"", "A", {CameraBlend::Style::Linear, 2.0f}});
  b->SetEnabled(true);
  Step();
  EXPECT_FLOAT_EQ(CameraX(), 10.0f) << "A to B cuts";
  EXPECT_FALSE(brain->IsBlending());
  b->SetEnabled(false);
  // One step starts the blend and 60 more make 1 s, so x goes from 10 to 5. The default blend of 1
  // s would already have arrived at 0.
  Step(61);  // linear over 2 s: half way after 1 s
  EXPECT_NEAR(CameraX(), 5.0f, 1e-3f);
}

TEST_F(CameraBrainTest, FollowsATargetWithAnOffsetWhileBlending) {
  GameObject& target = Create("Target");
  b->follow = platform::Ref<platform::Transform>(target.transform());
  b->followOffset = {0.0f, 5.0f, -5.0f};
  b->SetEnabled(true);
  // Enough steps to finish the blend, so only B's pose counts. Following replaces B's own x = 10
  // with target plus offset, (0, 5, -5).
  Step(61);
  EXPECT_NEAR(glm::length(camera->transform().position() - Vector3(0.0f, 5.0f, -5.0f)), 0.0f, 1e-4f);
  target.transform().SetPosition({3.0f, 0.0f, 1.0f});
  Step();
  EXPECT_NEAR(glm::length(camera->transform().position() - Vector3(3.0f, 5.0f, -4.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(b->transform().position() - Vector3(3.0f, 5.0f, -4.0f)), 0.0f, 1e-4f)
      << "the virtual camera moves with its target";
}

TEST(CameraBlend, EasingCurves) {
  struct Case {
    CameraBlend::Style style;
    float t;
    float expected;
  };
  // EaseIn is t³ and EaseOut its mirror, 1 - (1 - t)³, giving 0.125 and 0.875 at the middle.
  // EaseInOut at 0.75 is 1 - 4 * 0.25³ = 0.9375. A cut is complete at t = 0, and t = 1.5 is held
  // at 1.
  const Case cases[] = {
      {CameraBlend::Style::Linear, 0.3f, 0.3f},    {CameraBlend::Style::EaseInOut, 0.0f, 0.0f},
      {CameraBlend::Style::EaseInOut, 0.5f, 0.5f}, {CameraBlend::Style::EaseInOut, 0.75f, 1.0f - 1.0f / 16.0f},
      {CameraBlend::Style::EaseInOut, 1.0f, 1.0f}, {CameraBlend::Style::EaseIn, 0.5f, 0.125f},
      {CameraBlend::Style::EaseOut, 0.5f, 0.875f}, {CameraBlend::Style::Cut, 0.0f, 1.0f},
      {CameraBlend::Style::Linear, 1.5f, 1.0f},
  };
  for (const Case& c : cases) {
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_NEAR((CameraBlend{c.style, 1.0f}.Evaluate(c.t)), c.expected, 1e-5f)
        << static_cast<int>(c.style) << " at " << c.t;
  }
}
