/*
 * Plays a controller graph by keeping the changing part here: one float per parameter in values,
 * and one LayerRuntime per layer, both indexed like the graph's own lists. Setters only write
 * values; Evaluate then steps every layer, which picks transitions and advances clocks, and
 * afterwards samples and blends the layers into one pose for the rig. The layers share the
 * parameter values and step in index order, so a trigger used by one layer is already clear for
 * the next.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/PoseRig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

using ParameterType = AnimatorController::ParameterType;

Animator::Animator(AnimatorControllerPtr controller) : Animator() { SetController(std::move(controller)); }

void Animator::SetController(AnimatorControllerPtr controller) {
  graph = std::move(controller);
  // Everything indexed by the old graph is dropped first, so a null controller leaves no layers or
  // parameters and the other methods turn into no-ops or defaults.
  values.clear();
  layers.clear();
  pose = Pose{};
  if (!graph) return;
  for (const auto& p : graph->Parameters()) values.push_back(p.defaultValue);
  for (const auto& l : graph->Layers()) {
    LayerRuntime r;
    r.weight = l.defaultWeight;
    // A layer without states gets -1, which Step, Evaluate and GetCurrentStateInfo all skip.
    r.current.state = l.states.empty() ? -1 : l.defaultState;
    layers.push_back(r);
  }
}

int Animator::ParameterIndex(int id, ParameterType type) const {
  if (!graph) return -1;
  const int i = graph->FindParameter(id);
  // The type must match as well as the id, so SetFloat on a Bool parameter does nothing.
  if (i < 0 || graph->Parameters()[static_cast<size_t>(i)].type != type) return -1;
  return i;
}

void Animator::SetTrigger(int id) {
  // Stays set across frames until a transition uses it, ResetTrigger clears it or the controller
  // is replaced.
  if (const int i = ParameterIndex(id, ParameterType::Trigger); i >= 0) values[static_cast<size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(int id) {
  if (const int i = ParameterIndex(id, ParameterType::Trigger); i >= 0) values[static_cast<size_t>(i)] = 0.0f;
}

bool Animator::IsTriggerSet(int id) const {
  const int i = ParameterIndex(id, ParameterType::Trigger);
  return i >= 0 && values[static_cast<size_t>(i)] != 0.0f;
}

void Animator::SetBool(int id, bool value) {
  if (const int i = ParameterIndex(id, ParameterType::Bool); i >= 0)
    values[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int id) const {
  const int i = ParameterIndex(id, ParameterType::Bool);
  return i >= 0 && values[static_cast<size_t>(i)] != 0.0f;
}

void Animator::SetFloat(int id, float value) {
  if (const int i = ParameterIndex(id, ParameterType::Float); i >= 0) values[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(int id) const {
  const int i = ParameterIndex(id, ParameterType::Float);
  return i >= 0 ? values[static_cast<size_t>(i)] : 0.0f;
}

void Animator::SetInteger(int id, int value) {
  // Integers share the float storage, so whole numbers beyond 16777216 in size may be rounded.
  if (const int i = ParameterIndex(id, ParameterType::Int); i >= 0) values[static_cast<size_t>(i)] = float(value);
}

int Animator::GetInteger(int id) const {
  const int i = ParameterIndex(id, ParameterType::Int);
  return i >= 0 ? static_cast<int>(values[static_cast<size_t>(i)]) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers[static_cast<size_t>(layer)].weight = math::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers[static_cast<size_t>(layer)].weight : 0.0f;
}

int Animator::FindLayerWithState(std::string_view stateName, int layer, int& state) const {
  if (!graph) return -1;
  for (int i = 0; i < layerCount(); ++i) {
    // A negative layer searches them all, and the lowest one with the name wins.
    if (layer >= 0 && i != layer) continue;
    state = graph->FindState(i, stateName);
    if (state >= 0) return i;
  }
  return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  int state = -1;
  const int l = FindLayerWithState(stateName, layer, state);
  if (l < 0) return;
  LayerRuntime& r = layers[static_cast<size_t>(l)];
  const auto& s = graph->Layers()[static_cast<size_t>(l)].states[static_cast<size_t>(state)];
  // Turns the fraction into seconds: 0.5 of a 2 second motion starts at 1.0.
  r.current = {state, normalizedTime * s.motion->length};
  // Equal fade times mean no fade, which also cuts short one that was running.
  r.fadeElapsed = r.fadeDuration = 0.0f;
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer) {
  int state = -1;
  const int l = FindLayerWithState(stateName, layer, state);
  if (l >= 0) EnterState(layers[static_cast<size_t>(l)], state, duration);
}

Animator::StateInfo Animator::GetCurrentStateInfo(int layer) const {
  StateInfo info;
  if (!graph || layer < 0 || layer >= layerCount()) return info;
  const LayerRuntime& r = layers[static_cast<size_t>(layer)];
  if (r.current.state < 0) return info;
  const auto& s = graph->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(r.current.state)];
  info.name = s.name;
  info.nameHash = s.nameHash;
  info.length = s.motion->length;
  info.loop = s.motion->loop;
  info.normalizedTime = NormalizedTime(layer, r.current);
  return info;
}

bool Animator::IsInTransition(int layer) const {
  if (layer < 0 || layer >= layerCount()) return false;
  const LayerRuntime& r = layers[static_cast<size_t>(layer)];
  return r.fadeElapsed < r.fadeDuration;
}

// All conditions must hold; a transition with no conditions passes at once, which lets one run on
// exit time alone.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  using Mode = AnimatorController::Condition::Mode;
  for (const auto& c : t.conditions) {
    const float v = values[static_cast<size_t>(c.parameterIndex)];
    bool ok = false;
    switch (c.mode) {
      case Mode::If:
        ok = v != 0.0f;
        break;
      case Mode::IfNot:
        ok = v == 0.0f;
        break;
      case Mode::Greater:
        ok = v > c.threshold;
        break;
      case Mode::Less:
        ok = v < c.threshold;
        break;
      case Mode::Equals:
        ok = v == c.threshold;
        break;
      case Mode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Starts a state at time zero. The outgoing state keeps its clock and goes on playing while it
// fades. Only one outgoing state is stored: if C interrupts a fade from A to B, B becomes the
// previous state and A drops out at once. With no duration, or no current state, the switch is
// immediate.
void Animator::EnterState(LayerRuntime& r, int state, float fade) {
  if (fade > 0.0f && r.current.state >= 0) {
    r.previous = r.current;
    r.fadeElapsed = 0.0f;
    r.fadeDuration = fade;
  } else {
    r.fadeElapsed = r.fadeDuration = 0.0f;
  }
  r.current = {state, 0.0f};
}

float Animator::NormalizedTime(int layerIndex, const Playing& playing) const {
  const auto& s = graph->Layers()[static_cast<size_t>(layerIndex)].states[static_cast<size_t>(playing.state)];
  // Not wrapped for loops: 5 seconds into a 2 second motion gives 2.5. A motion of zero length
  // reports 0 rather than dividing by it.
  return s.motion->length > 0.0f ? playing.time / s.motion->length : 0.0f;
}

// Takes at most one transition, then advances the clocks, so a state entered here already receives
// this frame's time. Transitions are tried in list order and the first that qualifies wins, with
// the any-state ones ahead of the state's own.
void Animator::Step(int layerIndex, float deltaTime) {
  const auto& layer = graph->Layers()[static_cast<size_t>(layerIndex)];
  LayerRuntime& r = layers[static_cast<size_t>(layerIndex)];
  if (r.current.state < 0) return;

  // Any-state transitions may cut into a cross-fade; a state's own
  // transitions wait for the fade to finish.
  const bool fading = r.fadeElapsed < r.fadeDuration;
  const AnimatorController::Transition* taken = nullptr;
  for (const auto& t : layer.transitions) {
    // A from of -1 marks an any-state transition. The self check keeps a condition that stays true
    // from restarting its own state every frame.
    if (t.from != -1 || (t.to == r.current.state && !t.canTransitionToSelf)) continue;
    if (ConditionsHold(t)) {
      taken = &t;
      break;
    }
  }
  if (taken == nullptr && !fading) {
    for (const auto& t : layer.transitions) {
      if (t.from != r.current.state) continue;
      // Because normalized time keeps growing on loops, an exit time of 0.9 holds back only the
      // first pass; later the transition can fire as soon as its conditions do.
      if (t.exitTime && NormalizedTime(layerIndex, r.current) < *t.exitTime) continue;
      if (ConditionsHold(t)) {
        taken = &t;
        break;
      }
    }
  }
  if (taken != nullptr) {
    // Only triggers are cleared; bools and numbers keep their values. This comes after the choice,
    // so transitions that were rejected use up nothing.
    for (const auto& c : taken->conditions) {
      if (graph->Parameters()[static_cast<size_t>(c.parameterIndex)].type == ParameterType::Trigger) {
        values[static_cast<size_t>(c.parameterIndex)] = 0.0f;  // a trigger is used up by the transition it fires
      }
    }
    EnterState(r, taken->to, taken->duration);
  }

  auto rate = [&](const Playing& p) {
    const auto& s = layer.states[static_cast<size_t>(p.state)];
    const float multiplier = s.speedParameterIndex >= 0 ? values[static_cast<size_t>(s.speedParameterIndex)] : 1.0f;
    return s.speed * multiplier * speed;
  };
  // The state's speed, its optional speed parameter and the animator's speed multiply: 2 * 0.5 * 1
  // advances the clock by exactly deltaTime.
  r.current.time += deltaTime * rate(r.current);
  if (r.fadeElapsed < r.fadeDuration) {
    r.previous.time += deltaTime * rate(r.previous);
    // The fade runs on plain deltaTime, so a state's speed does not change how long the blend
    // takes.
    r.fadeElapsed += deltaTime;
  }
}

void Animator::Sample(int layerIndex, const Playing& playing, Pose& out) const {
  // Cleared first because the caller reuses its pose buffers between layers, and a motion without
  // an evaluate function must leave an empty pose.
  out = Pose{};
  const auto& s = graph->Layers()[static_cast<size_t>(layerIndex)].states[static_cast<size_t>(playing.state)];
  if (s.motion->evaluate == nullptr) return;
  MotionSample sample;
  sample.time = playing.time;
  const float n = NormalizedTime(layerIndex, playing);
  // A one-shot holds at its end: 3 seconds into a 2 second motion gives 1.0, where a loop gets
  // 1.5. The raw time is passed on unclamped.
  sample.normalizedTime = s.motion->loop ? n : std::min(n, 1.0f);
  const PoseRig* r = rig.Get();
  sample.rig = r != nullptr ? &r->profile : nullptr;
  s.motion->evaluate(sample, out);
}

void Animator::Evaluate(float deltaTime, bool posed) {
  if (!graph) return;
  // Looked up again on each call until a rig is found, so one added after the animator is still
  // picked up.
  if (!rig) rig = Ref<PoseRig>(GetComponent<PoseRig>());
  // Every layer steps before any is sampled, and also when no pose is wanted, so game logic that
  // reads states does not depend on posing.
  for (int i = 0; i < layerCount(); ++i) Step(i, deltaTime);
  if (!posed) return;

  Pose layerPose;
  Pose fadePose;
  pose = Pose{};
  for (int i = 0; i < layerCount(); ++i) {
    const LayerRuntime& r = layers[static_cast<size_t>(i)];
    if (r.current.state < 0) continue;
    // Layer 0 is the base and is used in full whatever its weight; higher layers with no weight
    // are skipped to save sampling.
    if (i > 0 && r.weight <= 0.0f) continue;
    Sample(i, r.current, layerPose);
    if (r.fadeElapsed < r.fadeDuration) {
      Sample(i, r.previous, fadePose);
      // 0.1 seconds into a 0.4 second fade gives 0.25, a quarter of the way to the new state.
      layerPose = Pose::Lerp(fadePose, layerPose, r.fadeElapsed / r.fadeDuration);
    }
    if (i == 0) {
      pose = layerPose;
    } else {
      // Later layers go over earlier ones, limited by their weight and mask, so layer order
      // matters.
      pose.Override(layerPose, r.weight, graph->Layers()[static_cast<size_t>(i)].mask);
    }
  }
  if (PoseRig* r = rig.Get()) r->Apply(pose);
}

// The system drives Evaluate, so an animator is registered only while enabled; OnDisable takes it
// out again and tolerates the engine or the system being absent.
void Animator::OnEnable() {
  if (Engine* engine = Engine::Current()) engine->GetModule<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
  Engine* engine = Engine::Current();
  if (AnimatorSystem* system = engine == nullptr ? nullptr : engine->FindModule<AnimatorSystem>()) {
    system->Remove(*this);
  }
}

}  // namespace platform
