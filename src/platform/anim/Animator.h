#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/Pose.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class PoseRig;

// Runs an AnimatorController: parameters set by game code pick the states of
// each layer, the states' motions make a pose, and the pose moves the PoseRig
// on the same object. Evaluated once per frame after the updates and routines.
class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };
  struct StateInfo {
    std::string_view name;
    int nameHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
  };

  Animator() { receivesUpdates = false; }
  explicit Animator(AnimatorControllerPtr controller);

  // Stable id of a parameter or state name (FNV-1a), usable in constants.
  static constexpr int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
      h ^= static_cast<uint8_t>(c);
      h *= 16777619u;
    }
    return static_cast<int>(h);
  }

  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& controller() const { return graph; }

  float speed = 1.0f;
  UpdateMode updateMode = UpdateMode::Normal;

  // Unknown names or ids are ignored, as are type mismatches.
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  // Whether a trigger is set and not yet used by a transition.
  bool IsTriggerSet(int id) const;

  int layerCount() const { return static_cast<int>(layers.size()); }
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // Jumps to a state at once. `layer` -1: the first layer that has it.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  // Cross-fades to a state over `duration` seconds.
  void CrossFade(std::string_view stateName, float duration, int layer = -1);
  StateInfo GetCurrentStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // The pose of the last evaluation.
  const Pose& CurrentPose() const { return pose; }
  // Advances by `deltaTime` and, with `posed`, samples and applies the pose;
  // the animation system calls this. States, clocks and transitions always advance.
  void Evaluate(float deltaTime, bool posed = true);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    int state = -1;
    float time = 0.0f;  // seconds in the state, speed applied
  };
  struct LayerRuntime {
    Playing current;
    Playing previous;  // fading out while fadeElapsed < fadeDuration
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    float weight = 1.0f;
  };
  int ParameterIndex(int id, AnimatorController::ParameterType type) const;
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  void EnterState(LayerRuntime& layer, int state, float fade);
  void Step(int layerIndex, float deltaTime);
  float NormalizedTime(int layerIndex, const Playing& playing) const;
  void Sample(int layerIndex, const Playing& playing, Pose& out) const;
  int FindLayerWithState(std::string_view stateName, int layer, int& state) const;

  AnimatorControllerPtr graph;
  std::vector<float> values;
  std::vector<LayerRuntime> layers;
  Pose pose;
  Ref<PoseRig> rig;
  int registryIndex = -1;
  friend class AnimatorSystem;
};

}  // namespace platform
