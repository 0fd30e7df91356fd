#pragma once

#include <cstdint>
#include <span>

#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/data/EnumNames.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

// Gives a model built in a prefab its animator: binds the authored parts to a
// pose rig and runs one of the site graphs on them.
//   Machine: bool "Working" (the slot machines of a field).
//   Chicken: triggers "Idle A", "Idle B", "Idle C", "Walk", "Eat", "Spin".
//   Pipe: states "Transform" (one squeeze running along the pipe, lasting
//   PipeReferenceDuration at float "SpeedMultiplier" 1) and "SpitOut" (a
//   short push at the mouth), played by name; back to "Idle" after each.
class ModelAnimator : public VLBehaviour {
 public:
  enum class Graph : int32_t { Machine = 0, Chicken = 1, Pipe = 2 };
  static constexpr float PipeReferenceDuration = 3.0f;

  Graph graph = Graph::Machine;
  float size = 1.0f;  // scales the moves measured in units
  platform::Ref<platform::Transform> body;
  platform::Ref<platform::Transform> head;
  platform::Ref<platform::Transform> armLeft;
  platform::Ref<platform::Transform> armRight;
  platform::Ref<platform::Transform> legLeft;
  platform::Ref<platform::Transform> legRight;

  // Made when the component wakes, or when first asked for: an owner that
  // starts before its children woke may already drive it.
  platform::Animator* Animator();

  static platform::AnimatorControllerPtr MachineGraph();
  static platform::AnimatorControllerPtr ChickenGraph();
  static platform::AnimatorControllerPtr PipeGraph();

  static void Describe(platform::Fields<ModelAnimator>& f);

 protected:
  void Awake() override;

 private:
  void Build();

  platform::Ref<platform::Animator> animator;
};

inline constexpr platform::EnumEntry<ModelAnimator::Graph> ModelAnimatorGraphNames[] = {
    {ModelAnimator::Graph::Machine, "Machine"},
    {ModelAnimator::Graph::Chicken, "Chicken"},
    {ModelAnimator::Graph::Pipe, "Pipe"},
};
constexpr std::span<const platform::EnumEntry<ModelAnimator::Graph>> EnumEntries(ModelAnimator::Graph) {
  return ModelAnimatorGraphNames;
}
