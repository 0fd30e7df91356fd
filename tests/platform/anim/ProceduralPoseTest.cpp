/*
 * Checks the poses an animator writes onto a figure built from plain transforms, by measuring the
 * angles, heights and scales of its parts frame by frame. Make builds the figure, binds its parts
 * to a PoseRig and puts an Animator on top; the tests then set parameters or layer weights, step
 * the engine and read the bound parts. Limb angles all go through Swing, so they share one sign
 * and one zero. Frames last a sixtieth of a second, which is what the frame counts below are
 * worked out from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/PoseRig.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessEngine.h"

using platform::Animator;
using platform::AnimatorController;
using platform::Bone;
using platform::GameObject;
using platform::Vector3;
using Condition = AnimatorController::Condition;

namespace {

// Builds the graph shared by the figures. Spin returns to Idle by exit time with no fade, while
// Eat has no transition of its own leading out. The Carry layer is added second, so it has index 1
// in the weight calls; it covers only the arm bones and starts at weight 0.
std::shared_ptr<AnimatorController> Graph() {
  auto g = std::make_shared<AnimatorController>();
  g->AddBool("Walking");
  g->AddFloat("WalkSpeed", 1.0f);
  g->AddTrigger("Spin");
  g->AddTrigger("Eat");
  const int base = g->AddLayer("Base");
  g->AddState(base, "Idle", "Idle");
  g->AddState(base, "Walk", "Walk", 1.0f, "WalkSpeed");
  g->AddState(base, "Spin", "Spin");
  g->AddState(base, "Eat", "Eat");
  g->AddTransition(base, "Idle", "Walk", {Condition::If("Walking")}, 0.1f);
  g->AddTransition(base, "Walk", "Idle", {Condition::IfNot("Walking")}, 0.1f);
  g->AddTransition(base, "", "Spin", {Condition::If("Spin")}, 0.0f);
  g->AddTransition(base, "", "Eat", {Condition::If("Eat")}, 0.0f);
  g->AddTransition(base, "Spin", "Idle", {}, 0.0f, 1.0f);
  const int carry = g->AddLayer("Carry", 0.0f, platform::ArmBones);
  g->AddState(carry, "Carry", "Carry");
  return g;
}

// Swing of a hanging limb in degrees about x: positive is forwards (+z).
float Swing(const platform::Transform& limb) {
  // Turns the direction of a limb at rest by its local rotation. No rotation gives atan2(0, 1),
  // which is 0 degrees, and a limb held straight out along +z gives atan2(1, 0), which is 90.
  const Vector3 down = limb.localRotation() * Vector3(0.0f, -1.0f, 0.0f);
  return glm::degrees(std::atan2(down.z, -down.y));
}

// A stick figure: parts bound to the rig's bones, an animator on top.
class ProceduralPoseTest : public testing_support::HeadlessEngine {
 protected:
  // Holds plain pointers to what Make created. Part dereferences the rig's answer without a check,
  // so ask only for bones that Make has bound.
  struct Figure {
    GameObject* root;
    Animator* animator;
    platform::PoseRig* rig;
    platform::Transform& Part(Bone b) const { return *rig->Part(b); }
  };

  Figure Make(const char* name) {
    GameObject& character = Create(name);
    // The figure stays inactive until its parts are bound and the animator is added, so it first
    // becomes active as a complete whole.
    character.SetActive(false);
    GameObject& model = Create("Model", &character.transform());
    GameObject& body = Create("Body", &model.transform());
    // This is the rest height that the walking test measures the bob from.
    body.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    auto& rig = character.AddComponent<platform::PoseRig>();
    rig.Bind(Bone::Root, model.transform());
    rig.Bind(Bone::Body, body.transform());
    const std::pair<Bone, Vector3> limbs[] = {{Bone::Head, {0.0f, 0.4f, 0.0f}},
                                              {Bone::ArmLeft, {-0.25f, 0.35f, 0.0f}},
                                              {Bone::ArmRight, {0.25f, 0.35f, 0.0f}},
                                              {Bone::LegLeft, {-0.1f, 0.4f, 0.0f}},
                                              {Bone::LegRight, {0.1f, 0.4f, 0.0f}}};
    for (const auto& [bone, at] : limbs) {
      // Head and arms hang under the body and follow its bob and breathing scale; the legs hang
      // under the model and do not. The positions above are local to these parents, so the head
      // sits at 0.4 + 0.4 = 0.8 above the model.
      const bool onBody = bone == Bone::Head || bone == Bone::ArmLeft || bone == Bone::ArmRight;
      GameObject& part = Create(platform::BoneName(bone), onBody ? &body.transform() : &model.transform());
      part.transform().SetLocalPosition(at);
      rig.Bind(bone, part.transform());
    }
    auto& animator = character.AddComponent<Animator>(Graph());
    character.SetActive(true);
    return {&character, &animator, &rig};
  }

  // Largest forward and backward swing of a limb over `seconds`.
  std::pair<float, float> SwingRange(const platform::Transform& limb, float seconds) {
    // The limits start far outside any angle, so the first frame replaces both. The call steps the
    // whole engine, so other figures move on too; 0.6 seconds makes 36 frames, one full stride.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      Step();
      low = std::min(low, Swing(limb));
      high = std::max(high, Swing(limb));
    }
    return {low, high};
  }
};

}  // namespace

TEST_F(ProceduralPoseTest, IdleBreathesAndKeepsTheLegsStill) {
  Figure f = Make("Idler");
  float lowScale = 10.0f, highScale = 0.0f;
  for (int i = 0; i < 150; ++i) {  // a whole breath
    Step();
    lowScale = std::min(lowScale, f.Part(Bone::Body).localScale().y);
    highScale = std::max(highScale, f.Part(Bone::Body).localScale().y);
    ASSERT_LT(std::abs(Swing(f.Part(Bone::LegLeft))), 0.5f);
  }
  // The expected scale comes from the rig's own profile, so tuning the breath does not break the
  // test. The margin of 5% of the breath allows for frames that miss the exact peak.
  const float breath = f.rig->profile.breath;
  EXPECT_NEAR(highScale, 1.0f + breath, breath * 0.05f);
  EXPECT_NEAR(lowScale, 1.0f - breath, breath * 0.05f);
}

TEST_F(ProceduralPoseTest, WalkingSwingsTheLegsInTurnAndBobsTheBody) {
  Figure f = Make("Walker");
  f.animator->SetBool("Walking", true);
  Step(10);  // past the cross-fade
  float lowBody = 10.0f, highBody = -10.0f;
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 36; ++i) {  // one stride cycle (0.6 s)
    Step();
    const float left = Swing(f.Part(Bone::LegLeft));
    const float right = Swing(f.Part(Bone::LegRight));
    ASSERT_NEAR(left, -right, 0.01f) << "the legs move opposite";
    low = std::min(low, left);
    high = std::max(high, left);
    lowBody = std::min(lowBody, f.Part(Bone::Body).localPosition().y);
    highBody = std::max(highBody, f.Part(Bone::Body).localPosition().y);
  }
  const float swing = f.rig->profile.legSwing;
  EXPECT_NEAR(high, swing, 1.5f);
  EXPECT_NEAR(low, -swing, 1.5f);
  EXPECT_NEAR(lowBody, 0.4f, 0.005f) << "rest height at the far reach of a stride";
  // The bob only lifts the body above its rest height, so the range runs from 0.4 up to 0.4 plus
  // bobHeight and is not centred on 0.4.
  EXPECT_NEAR(highBody, 0.4f + f.rig->profile.bobHeight, 0.005f);

  f.animator->SetBool("Walking", false);
  // Ten frames outlast the 0.1 s fade, which takes six.
  Step(10);
  EXPECT_LT(std::abs(Swing(f.Part(Bone::LegLeft))), 0.5f) << "standing again";
}

TEST_F(ProceduralPoseTest, TheWalkSpeedParameterSetsTheCadence) {
  Figure slow = Make("Slow");
  Figure fast = Make("Fast");
  for (const Figure* f : {&slow, &fast}) {
    f->animator->SetBool("Walking", true);
    // Playing Walk directly skips the cross-fade and starts both figures at the same point of the
    // stride.
    f->animator->Play("Walk");
  }
  fast.animator->SetFloat("WalkSpeed", 2.0f);
  Step(7);
  const float fastAngle = Swing(fast.Part(Bone::LegLeft));
  Step(7);
  // The fast figure covered 7 * 2 = 14 frames' worth of stride in its first seven frames, and the
  // slow one needs all fourteen to reach the same angle.
  EXPECT_NEAR(Swing(slow.Part(Bone::LegLeft)), fastAngle, 0.01f) << "twice the speed, half the time";
  // Two legs that never moved would also agree, so the angle has to be clearly away from zero.
  EXPECT_GT(std::abs(fastAngle), 10.0f);
}

TEST_F(ProceduralPoseTest, TheCarryLayerRaisesOnlyTheArmsByItsWeight) {
  Figure f = Make("Carrier");
  f.animator->SetBool("Walking", true);
  f.animator->SetLayerWeight(1, 1.0f);
  Step(20);
  const float full = Swing(f.Part(Bone::ArmLeft));
  EXPECT_GT(full, 70.0f) << "arms held out in front";
  // While walking alone the arms swing, so equal angles show that at full weight the carry pose
  // replaces that swing.
  EXPECT_NEAR(Swing(f.Part(Bone::ArmRight)), full, 0.5f);
  const auto legs = SwingRange(f.Part(Bone::LegLeft), 0.6f);
  EXPECT_GT(legs.second - legs.first, 40.0f) << "the legs still walk";

  f.animator->SetLayerWeight(1, 0.5f);
  Step();
  // Half weight mixes the carry pose with whatever angle the walk gives on this frame, so a wide
  // band is checked and not one value.
  const float half = Swing(f.Part(Bone::ArmLeft));
  EXPECT_GT(half, 25.0f);
  EXPECT_LT(half, 55.0f);
  f.animator->SetLayerWeight(1, 0.0f);
  const auto arms = SwingRange(f.Part(Bone::ArmLeft), 0.6f);
  EXPECT_LT(arms.second, 40.0f) << "back to swinging at the sides";
}

TEST_F(ProceduralPoseTest, SpinTurnsOnceAndHopsThenSettles) {
  Figure f = Make("Spinner");
  Step();
  f.animator->SetTrigger("Spin");
  // The length is looked up from the motion itself, so the sample points below follow if the
  // motion is retimed.
  const float length = platform::MotionLibrary::Find("Spin")->length;
  Advance(length * 0.5f);
  platform::Transform& root = f.Part(Bone::Root);
  const Vector3 facing = root.localRotation() * Vector3(0.0f, 0.0f, 1.0f);
  // Unturned, the facing has z = 1, and after half a turn z = -1. The limit of -0.9 allows about
  // 26 degrees either way.
  EXPECT_LT(facing.z, -0.9f) << "half way round";
  EXPECT_GT(root.localPosition().y, 0.8f * f.rig->profile.jumpHeight) << "at the top of the hop";
  // Together 1.1 lengths have passed, beyond the exit time of 1.0. As the way back to Idle has no
  // fade, the root has to be back at rest already.
  Advance(length * 0.6f);
  EXPECT_EQ(f.animator->GetCurrentStateInfo(0).name, "Idle");
  EXPECT_NEAR(root.localPosition().y, 0.0f, 1e-4f);
  EXPECT_GT((root.localRotation() * Vector3(0.0f, 0.0f, 1.0f)).z, 0.999f);
}

TEST_F(ProceduralPoseTest, EatingDipsTheHead) {
  Figure f = Make("Eater");
  f.animator->SetTrigger("Eat");
  float deepest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Step();
    const Vector3 look = f.Part(Bone::Head).localRotation() * Vector3(0.0f, 0.0f, 1.0f);
    // A level gaze has y = 0 and one straight down has -1, so the -0.4 asked for below is a dip of
    // about 24 degrees. The lowest value is kept because the head moves during the motion.
    deepest = std::min(deepest, look.y);
  }
  EXPECT_LT(deepest, -0.4f) << "the head tips well down towards the food";
}

TEST_F(ProceduralPoseTest, ASteadyFrameOfAnimationAllocatesNothing) {
  Figure walker = Make("Walker");
  walker.animator->SetBool("Walking", true);
  walker.animator->SetLayerWeight(1, 1.0f);
  // Runs past the cross-fade and any first-use allocation before the counter is created, so that
  // only steady frames are counted.
  Step(30);
  testing_support::AllocationCounter counter;
  Step(60);
  EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(ProceduralPoseTest, AFigureOutOfTheCamerasViewKeepsItsClockAndIsPosedInTurns) {
  // The zone camera's kind of view (orthographic, 45° down) over the origin.
  GameObject& eye = Create("Main Camera");
  eye.transform().SetPosition({0.0f, 10.0f, -10.0f});
  eye.transform().SetRotation(platform::math::Euler({45.0f, 0.0f, 0.0f}));
  eye.AddComponent<platform::Camera>().orthographicSize = 5.0f;
  Figure seen = Make("Seen");
  Figure unseen = Make("Unseen");
  // At 300 units to the side, the figure is far outside a view whose orthographic size is 5.
  unseen.root->transform().SetPosition({300.0f, 0.0f, 0.0f});
  seen.animator->SetBool("Walking", true);
  unseen.animator->SetBool("Walking", true);
  Step(10);  // past the cross-fade
  int seenMoves = 0, unseenMoves = 0;
  float seenSwing = Swing(seen.Part(Bone::LegLeft)), unseenSwing = Swing(unseen.Part(Bone::LegLeft));
  for (int i = 0; i < 40; ++i) {
    Step();
    // The exact comparison is deliberate: a frame without posing leaves the rotation untouched and
    // the angle identical, so each difference counts one posing.
    seenMoves += Swing(seen.Part(Bone::LegLeft)) != seenSwing ? 1 : 0;
    unseenMoves += Swing(unseen.Part(Bone::LegLeft)) != unseenSwing ? 1 : 0;
    seenSwing = Swing(seen.Part(Bone::LegLeft));
    unseenSwing = Swing(unseen.Part(Bone::LegLeft));
  }
  EXPECT_EQ(seenMoves, 40) << "in view, posed every frame";
  // One pose in four frames gives 40 / 4 = 10; one more or less is allowed for where the turns
  // fall in the window.
  EXPECT_GE(unseenMoves, 9) << "out of view, still posed in turns";
  EXPECT_LE(unseenMoves, 11) << "one frame in four";
  EXPECT_FLOAT_EQ(unseen.animator->GetCurrentStateInfo(0).normalizedTime,
                  seen.animator->GetCurrentStateInfo(0).normalizedTime)
      << "the clock runs on out of view";
  // Walking into the picture, it shows the pose of this very frame.
  unseen.root->transform().SetPosition({1.0f, 0.0f, 0.0f});
  // Four frames span a whole round of turns. A figure still posed only in its turn would lag
  // behind on some of them.
  for (int i = 0; i < 4; ++i) {
    Step();
    EXPECT_NEAR(Swing(unseen.Part(Bone::LegLeft)), Swing(seen.Part(Bone::LegLeft)), 1e-3f) << "frame " << i;
  }
}
