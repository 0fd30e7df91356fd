/*
 * Gives a model made of separate parts an animator driven by motions computed in code. Animator()
 * and Awake both lead to Build, whichever comes first, so another component can ask for the
 * animator before this one has woken. Build binds the parts to a rig and picks one of three state
 * graphs. Each graph is made on first request and then shared by the models that use it, so
 * changing one changes them all.
 */
#include "sites/ModelAnimator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/Motion.h"
#include "platform/anim/PoseRig.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"

namespace {

using platform::AnimatorController;
using platform::Bone;
using Condition = AnimatorController::Condition;

constexpr float Tau = 6.28318530718f;

// A machine at work hums: it bobs quickly and wobbles about its up axis.
void MachineWork(const platform::MotionSample& s, platform::Pose& pose) {
  const float size = s.rig != nullptr ? s.rig->size : 1.0f;
  const float p = Tau * s.normalizedTime;
  // The absolute value makes two hops per cycle: the peak of 0.03 * size comes at normalized time
  // 0.25 and 0.75, with the body down at 0, 0.5 and 1.
  pose[Bone::Body].position = platform::Vector3(0.0f, 0.03f * size * std::abs(std::sin(p)), 0.0f);
  // At half the phase, the wobble goes from 0 to 6 degrees at mid-cycle and is back at 0 by the
  // end, so the cycle joins up without a jump.
  pose[Bone::Body].rotation = platform::math::Euler(platform::Vector3(0.0f, 6.0f * std::sin(p * 0.5f), 0.0f));
  pose[Bone::Head].rotation = platform::math::Euler(platform::Vector3(0.0f, 360.0f * s.normalizedTime, 0.0f));
}

// A lump travels down the pipe: each segment swells in turn (body, head, arms,
// legs bound from the inlet to the outlet), over the whole transformation.
void PipeTransform(const platform::MotionSample& s, platform::Pose& pose) {
  constexpr Bone segments[] = {Bone::Body, Bone::Head, Bone::ArmLeft, Bone::ArmRight, Bone::LegLeft, Bone::LegRight};
  constexpr float count = 6.0f;
  const float t = s.normalizedTime - std::floor(s.normalizedTime);
  for (int i = 0; i < 6; ++i) {
    const float centre = (static_cast<float>(i) + 0.5f) / count;
    // Distance from the lump to the segment's centre, in segment widths. At t = 0.25 the lump is
    // centred on segment 1, which swells fully to 1.35, while its neighbours are one width away
    // and stay at 1. At t = 1/6 it lies between segments 0 and 1, and both stand at 1.175.
    const float d = std::abs(t - centre) * count;
    const float swell = d < 1.0f ? 0.5f * (1.0f + std::cos(d * 3.14159265f)) : 0.0f;
    pose[segments[i]].scale = platform::Vector3(1.0f + 0.35f * swell, 1.0f, 1.0f + 0.35f * swell);
  }
}

// The mouth of the pipe pushes out once: it stretches and springs back.
void PipeSpitOut(const platform::MotionSample& s, platform::Pose& pose) {
  // Held at 1 so the mouth stays at rest after the clip ends; beyond that the sine turns negative
  // and would pull it inwards.
  const float t = std::min(s.normalizedTime, 1.0f);
  const float push = std::sin(t * 3.14159265f);
  pose[Bone::Body].scale = platform::Vector3(1.0f + 0.3f * push, 1.0f - 0.15f * push, 1.0f + 0.3f * push);
  pose[Bone::Head].position = platform::Vector3(0.0f, 0.0f, 0.12f * push);
}

void RegisterSiteMotions() {
  // Both the machine and the pipe graph ask for these motions; the static makes the registration
  // happen once, whichever graph is built first.
  static const bool registered = [] {
    platform::MotionLibrary::Register(platform::Motion{"MachineWork", 0.5f, true, MachineWork});
    platform::MotionLibrary::Register(
        platform::Motion{"PipeTransform", ModelAnimator::PipeReferenceDuration, false, PipeTransform});
    platform::MotionLibrary::Register(platform::Motion{"PipeSpitOut", 0.4f, false, PipeSpitOut});
    return true;
  }();
  (void)registered;
}

}  // namespace

platform::AnimatorControllerPtr ModelAnimator::MachineGraph() {
  static const platform::AnimatorControllerPtr graph = [] {
    RegisterSiteMotions();
    auto g = std::make_shared<AnimatorController>();
    g->AddBool("Working");
    const int base = g->AddLayer("Base");
    g->AddState(base, "Idle", "Still");
    g->AddState(base, "Working", "MachineWork");
    // One bool drives both directions, so a caller such as the grass field only sets Working and
    // never picks a state itself.
    g->AddTransition(base, "Idle", "Working", {Condition::If("Working")}, 0.1f);
    g->AddTransition(base, "Working", "Idle", {Condition::IfNot("Working")}, 0.2f);
    return g;
  }();
  return graph;
}

platform::AnimatorControllerPtr ModelAnimator::ChickenGraph() {
  static const platform::AnimatorControllerPtr graph = [] {
    auto g = std::make_shared<AnimatorController>();
    // Each name serves as a trigger and as the state it leads to, which lets one loop wire them
    // all. A name added here needs a state of the same name below.
    const char* triggers[] = {"Idle A", "Idle B", "Idle C", "Walk", "Eat", "Spin"};
    for (const char* t : triggers) g->AddTrigger(t);
    const int base = g->AddLayer("Base");
    g->AddState(base, "Idle A", "Idle");
    g->AddState(base, "Idle B", "Idle", 1.6f);
    g->AddState(base, "Idle C", "Still");
    g->AddState(base, "Walk", "Walk", 1.4f);
    g->AddState(base, "Eat", "Eat", 1.5f);
    g->AddState(base, "Spin", "Spin");
    for (const char* t : triggers) g->AddTransition(base, "", t, {Condition::If(t)}, 0.1f);
    // Has no condition, so Spin returns to Idle A by itself instead of waiting for a trigger.
    g->AddTransition(base, "Spin", "Idle A", {}, 0.15f, 1.0f);
    return g;
  }();
  return graph;
}

platform::AnimatorControllerPtr ModelAnimator::PipeGraph() {
  static const platform::AnimatorControllerPtr graph = [] {
    RegisterSiteMotions();
    auto g = std::make_shared<AnimatorController>();
    g->AddFloat("SpeedMultiplier", 1.0f);
    const int base = g->AddLayer("Base");
    g->AddState(base, "Idle", "Still");
    // Only this state follows SpeedMultiplier; Idle and SpitOut keep their own pace when a site
    // fits the squeeze to its transformation time.
    g->AddState(base, "Transform", "PipeTransform", 1.0f, "SpeedMultiplier");
    g->AddState(base, "SpitOut", "PipeSpitOut");
    // Transform and SpitOut lead back to Idle unprompted, but no transition leads into them: they
    // have to be started by name with Play, as the grass machine does with Transform.
    g->AddTransition(base, "Transform", "Idle", {}, 0.1f, 1.0f);
    g->AddTransition(base, "SpitOut", "Idle", {}, 0.1f, 1.0f);
    return g;
  }();
  return graph;
}

void ModelAnimator::Describe(platform::Fields<ModelAnimator>& f) {
  f.Add("graph", &ModelAnimator::graph)
      .Add("size", &ModelAnimator::size)
      .Add("body", &ModelAnimator::body)
      .Add("head", &ModelAnimator::head)
      .Add("armLeft", &ModelAnimator::armLeft)
      .Add("armRight", &ModelAnimator::armRight)
      .Add("legLeft", &ModelAnimator::legLeft)
      .Add("legRight", &ModelAnimator::legRight);
}

platform::Animator* ModelAnimator::Animator() {
  if (!animator) Build();
  return animator.Get();
}

void ModelAnimator::Awake() {
  if (!animator) Build();
}

void ModelAnimator::Build() {
  platform::GameObject& object = gameObject();
  platform::PoseRig* rig = object.GetComponent<platform::PoseRig>();
  // A rig or animator already on the object is reused, so its owner's component is set up rather
  // than doubled.
  if (rig == nullptr) rig = &object.AddComponent<platform::PoseRig>();
  rig->profile.size = size;
  const auto bind = [rig](Bone bone, const platform::Ref<platform::Transform>& part) {
    // Parts left unset are not bound, so a model fills in only the ones it has.
    if (platform::Transform* t = part.Get()) rig->Bind(bone, *t);
  };
  bind(Bone::Body, body);
  bind(Bone::Head, head);
  bind(Bone::ArmLeft, armLeft);
  bind(Bone::ArmRight, armRight);
  bind(Bone::LegLeft, legLeft);
  bind(Bone::LegRight, legRight);
  platform::Animator* made = object.GetComponent<platform::Animator>();
  if (made == nullptr) made = &object.AddComponent<platform::Animator>();
  // A graph value that is neither Chicken nor Pipe gets the machine graph, and so would a new one
  // until it is given a case here.
  made->SetController(graph == Graph::Chicken ? ChickenGraph() : graph == Graph::Pipe ? PipeGraph() : MachineGraph());
  // Set last; from now on Animator() and Awake find it and do not build again.
  animator = made;
}
