/*
 * Builds the animator graphs for humanoids and animals, each once on first use, and hands the same
 * shared graph to every caller. In both, triggers choose a state directly, while held flags such
 * as Walking move the character between standing and moving states. Parameters are found by name,
 * so the strings here have to match those the character code hashes.
 */
#include "agents/CharacterAnimatorGraphs.h"

#include <memory>

namespace Tamberlin {

using platform::AnimatorController;
using Condition = AnimatorController::Condition;

platform::AnimatorControllerPtr CharacterAnimatorGraphs::Humanoid() {
  static const platform::AnimatorControllerPtr graph = [] {
    auto g = std::make_shared<AnimatorController>();
    // Spelled as in CharacterAnimationController::animationIDs. Each string also names a state,
    // which lets the loop below use it as both trigger and target.
    const char* triggers[] = {"Idle", "Walk", "Angry 1", "Angry 2", "Catch", "WalkRob", "Fall", "FishIdle", "FishReel"};
    for (const char* t : triggers) g->AddTrigger(t);
    g->AddBool("Walking");
    // Starts at 1, so walks play at their plain speed until SetWalkSpeed is called.
    g->AddFloat("WalkSpeedMultiplier", 1.0f);

    const int base = g->AddLayer("Base");
    g->AddState(base, "Idle", "Idle");
    g->AddState(base, "Walk", "Walk", 1.0f, "WalkSpeedMultiplier");
    g->AddState(base, "Angry 1", "Angry");
    g->AddState(base, "Angry 2", "Stomp");
    g->AddState(base, "Catch", "Catch", 1.2f);
    g->AddState(base, "WalkRob", "Sneak", 1.0f, "WalkSpeedMultiplier");
    g->AddState(base, "Fall", "Fall");
    g->AddState(base, "FishIdle", "FishIdle");
    g->AddState(base, "FishReel", "FishReel");
    for (const char* t : triggers) g->AddTransition(base, "", t, {Condition::If(t)}, 0.12f);
    g->AddTransition(base, "Idle", "Walk", {Condition::If("Walking")}, 0.12f);
    g->AddTransition(base, "Walk", "Idle", {Condition::IfNot("Walking")}, 0.15f);
    // WalkRob lasts only while Walking is set; triggered with the flag off, it meets this
    // condition straight away.
    g->AddTransition(base, "WalkRob", "Idle", {Condition::IfNot("Walking")}, 0.15f);
    // One of the two conditions holds at any time, so these states find their way back without a
    // new trigger. Fall has no such exit and lasts until another trigger fires.
    for (const char* oneShot : {"Angry 1", "Angry 2", "Catch"}) {
      g->AddTransition(base, oneShot, "Walk", {Condition::If("Walking")}, 0.15f, 1.0f);
      g->AddTransition(base, oneShot, "Idle", {Condition::IfNot("Walking")}, 0.2f, 1.0f);
    }
    // Clearing Walking doesn't end a fishing state; it takes the flag being set, or another
    // trigger.
    for (const char* fishing : {"FishIdle", "FishReel"}) {
      g->AddTransition(base, fishing, "Walk", {Condition::If("Walking")}, 0.15f);
    }

    // Has to be the second layer added, because CharacterAnimationController sets the weight of
    // layer 1. It starts at weight 0, so the arms follow the base layer until SetCarryState raises
    // it.
    const int carry = g->AddLayer("Carry", 0.0f, platform::ArmBones);
    g->AddState(carry, "Carry", "Carry");
    return g;
  }();
  return graph;
}

platform::AnimatorControllerPtr CharacterAnimatorGraphs::Animal() {
  static const platform::AnimatorControllerPtr graph = [] {
    auto g = std::make_shared<AnimatorController>();
    // The seven triggers of the animal's life; "Walking", "Eating" and "Happy"
    // drive the same states from the demo scenes.
    const char* triggers[] = {"Idle A", "Idle B", "Idle C", "Walk", "Eat", "Spin", "Walk Low"};
    for (const char* t : triggers) g->AddTrigger(t);
    g->AddBool("Walking");
    g->AddBool("Eating");
    g->AddTrigger("Happy");
    g->AddFloat("WalkSpeedMultiplier", 1.0f);
    const int base = g->AddLayer("Base");
    g->AddState(base, "Idle", "Idle");
    g->AddState(base, "Walk", "Walk", 1.0f, "WalkSpeedMultiplier");
    g->AddState(base, "Eat", "Eat");
    g->AddState(base, "Spin", "Spin");
    // A calmer breath, and a look around (a slow half spin).
    g->AddState(base, "Idle B", "Idle", 0.6f);
    g->AddState(base, "Idle C", "Still");
    g->AddState(base, "Walk Low", "Sneak", 1.0f, "WalkSpeedMultiplier");
    // The trigger-driven walk and meal hold until the next trigger; the demo's
    // "Walk" and "Eat" follow their bools instead.
    g->AddState(base, "Stride", "Walk", 1.0f, "WalkSpeedMultiplier");
    g->AddState(base, "Feed", "Eat");
    // Trigger and state names differ here, so the transitions are written out: "Walk" leads to
    // Stride, "Eat" to Feed, and "Spin" and "Happy" share one state.
    g->AddTransition(base, "", "Idle", {Condition::If("Idle A")}, 0.15f);
    g->AddTransition(base, "", "Idle B", {Condition::If("Idle B")}, 0.2f);
    g->AddTransition(base, "", "Idle C", {Condition::If("Idle C")}, 0.2f);
    g->AddTransition(base, "", "Stride", {Condition::If("Walk")}, 0.12f);
    g->AddTransition(base, "", "Feed", {Condition::If("Eat")}, 0.2f);
    g->AddTransition(base, "", "Spin", {Condition::If("Spin")}, 0.1f);
    g->AddTransition(base, "", "Walk Low", {Condition::If("Walk Low")}, 0.12f);
    g->AddTransition(base, "", "Spin", {Condition::If("Happy")}, 0.1f);
    // Eating is a held flag, so without the Walking test an animal with both set would go back and
    // forth between Eat and Walk, since Eat leaves for Walk below.
    g->AddTransition(base, "", "Eat", {Condition::If("Eating"), Condition::IfNot("Walking")}, 0.2f);
    // Walking acts on Idle, Eat and Spin only. Idle B, Idle C, Stride, Feed and Walk Low ignore it
    // being set and wait for a trigger.
    g->AddTransition(base, "Idle", "Walk", {Condition::If("Walking")}, 0.15f);
    g->AddTransition(base, "Walk", "Idle", {Condition::IfNot("Walking")}, 0.2f);
    g->AddTransition(base, "Eat", "Idle", {Condition::IfNot("Eating")}, 0.2f);
    g->AddTransition(base, "Eat", "Walk", {Condition::If("Walking")}, 0.15f);
    // Spin leaves by the flag, whatever came before it: an animal that spins out of Stride with
    // Walking off ends in Idle, not back in Stride.
    g->AddTransition(base, "Spin", "Walk", {Condition::If("Walking")}, 0.15f, 1.0f);
    g->AddTransition(base, "Spin", "Idle", {Condition::IfNot("Walking")}, 0.15f, 1.0f);
    return g;
  }();
  return graph;
}

}  // namespace Tamberlin
