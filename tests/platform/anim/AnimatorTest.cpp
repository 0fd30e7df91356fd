/*
 * Drives an Animator over a small two-layer state graph and checks its states, clocks, parameters
 * and layer weights, then checks which names the graph builder refuses. The fixture gives each
 * test its own graph and animator. Most tests set a parameter or call Play, advance some frames,
 * and read the result back through GetCurrentStateInfo. Parameter changes act on the state only
 * when a frame runs, whereas Play acts at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "support/HeadlessEngine.h"

using platform::Animator;
using platform::AnimatorController;
using Condition = AnimatorController::Condition;

namespace {

// Idle ⇄ Walk on "Walking"; any state → Jump on the "Jump" trigger, back to
// Idle when it has played; Walk → Wave on "Wave"; an arms layer at weight 0.
std::shared_ptr<AnimatorController> TestGraph() {
  auto g = std::make_shared<AnimatorController>();
  // Parameters and states come before whatever refers to them, because AddState and AddTransition
  // refuse names that the graph does not know.
  g->AddTrigger("Jump");
  g->AddTrigger("Wave");
  g->AddBool("Walking");
  g->AddFloat("Speed", 1.0f);
  g->AddInt("Mode", 2);
  const int base = g->AddLayer("Base");
  g->AddState(base, "Idle", "Idle");
  g->AddState(base, "Walk", "Walk", 1.0f, "Speed");
  g->AddState(base, "Jump", "Spin");
  g->AddState(base, "Wave", "Cheer");
  g->AddTransition(base, "Idle", "Walk", {Condition::If("Walking")}, 0.1f);
  g->AddTransition(base, "Walk", "Idle", {Condition::IfNot("Walking")}, 0.1f);
  g->AddTransition(base, "", "Jump", {Condition::If("Jump")}, 0.0f);
  // With no condition, the exit time of 1.0 alone triggers this: the state is left after one full
  // play.
  g->AddTransition(base, "Jump", "Idle", {}, 0.1f, 1.0f);
  g->AddTransition(base, "Walk", "Wave", {Condition::If("Wave")}, 0.0f);
  const int arms = g->AddLayer("Arms", 0.0f, platform::ArmBones);
  g->AddState(arms, "Carry", "Carry");
  return g;
}

class AnimatorTest : public testing_support::HeadlessEngine {
 protected:
  // The base class is fully constructed before this initialiser runs, so Create can already be
  // used here.
  AnimatorTest() : animator(Create("Character").AddComponent<Animator>(TestGraph())) {}
  std::string_view State(int layer = 0) const { return animator.GetCurrentStateInfo(layer).name; }
  Animator& animator;
};

}  // namespace

TEST_F(AnimatorTest, BoolsSwitchStatesWithACrossFade) {
  EXPECT_EQ(State(), "Idle");
  animator.SetBool("Walking", true);
  Step();
  // The state reported is the target as soon as the transition starts, while the fade is still
  // running.
  EXPECT_EQ(State(), "Walk");
  EXPECT_TRUE(animator.IsInTransition(0));
  Step(6);  // 0.1 s of fade
  EXPECT_FALSE(animator.IsInTransition(0));
  animator.SetBool("Walking", false);
  Step();
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, TriggersFireOnceAndWaitUntilUsed) {
  animator.SetTrigger("Jump");
  EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("Jump")));
  Step();
  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Jump"))) << "used up by the transition";

  // "Wave" only leads out of Walk: set in Idle it waits.
  animator.Play("Idle");
  animator.SetTrigger("Wave");
  Step(5);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("Wave")));
  animator.SetBool("Walking", true);
  Step(8);  // into Walk, let the fade finish, then Wave
  EXPECT_EQ(State(), "Wave");

  // Jump can be entered from any state, so without the reset the next frame would leave Wave.
  animator.SetTrigger("Jump");
  animator.ResetTrigger("Jump");
  Step();
  EXPECT_EQ(State(), "Wave") << "a reset trigger does nothing";
}

TEST_F(AnimatorTest, ExitTimeLeavesAOneShotWhenItHasPlayed) {
  animator.SetTrigger("Jump");
  Step();
  ASSERT_EQ(State(), "Jump");
  const float length = animator.GetCurrentStateInfo(0).length;
  EXPECT_FALSE(animator.GetCurrentStateInfo(0).loop);
  // The two advances add up to 1.1 lengths, so the checks fall on either side of the exit time at
  // 1.0.
  Advance(length * 0.9f);
  EXPECT_EQ(State(), "Jump");
  Advance(length * 0.2f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ASpeedParameterScalesTheStateClock) {
  animator.SetBool("Walking", true);  // or Walk would hand over to Idle at once
  animator.Play("Walk");
  Advance(0.5f);
  const float normal = animator.GetCurrentStateInfo(0).normalizedTime;
  // Playing the state that is already current restarts its clock, so both measurements begin at
  // zero.
  animator.Play("Walk");
  animator.SetFloat("Speed", 2.0f);
  animator.speed = 1.5f;
  Advance(0.5f);
  ASSERT_EQ(State(), "Walk");
  // The speed parameter and the animator's own speed multiply: 2.0 * 1.5 = 3. The product also
  // needs normalizedTime to keep counting past 1 on a looping state instead of wrapping.
  EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, normal * 3.0f, 1e-3f);
}

TEST_F(AnimatorTest, PlayJumpsAndCrossFadeBlends) {
  // The last argument is the normalised time to start at. Play switches without a fade, which is
  // why no transition is reported.
  animator.Play("Wave", -1, 0.5f);
  EXPECT_EQ(State(), "Wave");
  EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
  EXPECT_FALSE(animator.IsInTransition(0));
  animator.CrossFade("Idle", 0.25f);
  EXPECT_TRUE(animator.IsInTransition(0));
  Advance(0.3f);
  EXPECT_FALSE(animator.IsInTransition(0));
  // An unknown state name leaves the current state as it was.
  animator.Play("NoSuchState");
  EXPECT_EQ(State(), "Idle");
  animator.Play("Carry");
  EXPECT_EQ(State(1), "Carry") << "found on the layer that has it";
}

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.0f) << "declared default";
  EXPECT_EQ(animator.GetInteger("Mode"), 2);
  animator.SetBool("Speed", true);  // wrong type: ignored
  animator.SetFloat("Walking", 1.0f);
  // Setting an undeclared name does not create it, and reading it gives 0.
  animator.SetFloat("Missing", 3.0f);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.0f);
  EXPECT_FALSE(animator.GetBool("Walking"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Missing"), 0.0f);
  animator.SetInteger("Mode", 7);
  EXPECT_EQ(animator.GetInteger("Mode"), 7);
}

TEST_F(AnimatorTest, LayerWeightsStayBetweenZeroAndOne) {
  EXPECT_EQ(animator.layerCount(), 2);
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.0f);
  animator.SetLayerWeight(1, 2.0f);
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.0f);
  animator.SetLayerWeight(1, -1.0f);
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.0f);
  // There is no layer 5: the write is ignored and the read gives 0.
  animator.SetLayerWeight(5, 1.0f);
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(5), 0.0f);
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStill) {
  animator.Play("Walk");
  // Walking is false, so the first of these frames hands over from Walk to Idle, and the clock
  // compared below is that of Idle.
  Step(3);
  const float before = animator.GetCurrentStateInfo(0).normalizedTime;
  animator.SetEnabled(false);
  Step(10);
  // Disabling holds the clock where it is and does not rewind it, so enabling carries on from the
  // same point.
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, before);
  animator.SetEnabled(true);
  Step();
  EXPECT_GT(animator.GetCurrentStateInfo(0).normalizedTime, before);
}

TEST(AnimatorController, RefusesBadNames) {
  // Silences the log while names are refused on purpose. The threshold is static and outlives this
  // test, hence the return to Info further down.
  platform::Log::SetThreshold(platform::Log::Level::Off);
  AnimatorController g;
  g.AddBool("Walking");
  g.AddFloat("Speed");
  const int base = g.AddLayer("Base");
  EXPECT_TRUE(g.AddState(base, "Idle", "Idle"));
  EXPECT_FALSE(g.AddState(base, "Dance", "NoSuchMotion"));
  EXPECT_FALSE(g.AddState(7, "Idle", "Idle")) << "missing layer";
  EXPECT_FALSE(g.AddState(base, "Walk", "Walk", 1.0f, "Walking")) << "a speed parameter must be a float";
  EXPECT_TRUE(g.AddState(base, "Walk", "Walk", 1.0f, "Speed"));
  EXPECT_FALSE(g.AddTransition(base, "Idle", "Run", {Condition::If("Walking")}));
  EXPECT_FALSE(g.AddTransition(base, "Idle", "Walk", {Condition::If("Running")}));
  EXPECT_FALSE(g.AddTransition(base, "Idle", "Walk", {})) << "neither conditions nor exit time";
  EXPECT_TRUE(g.AddTransition(base, "Idle", "Walk", {Condition::If("Walking")}));
  platform::Log::SetThreshold(platform::Log::Level::Info);
  // A refused call leaves nothing behind: of five AddState calls two were accepted, and of four
  // AddTransition calls one.
  EXPECT_EQ(g.Layers()[0].states.size(), 2u);
  EXPECT_EQ(g.Layers()[0].transitions.size(), 1u);
}
