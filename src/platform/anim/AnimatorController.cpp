/*
 * Builds the graph an Animator plays and checks it as it grows: names are looked up once here and
 * stored as indices. Parameters, layers and states must therefore be added before whatever names
 * them. The vectors only grow, which keeps the stored indices valid; a rejected call leaves the
 * graph as it was.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace platform {

void AnimatorController::AddParameter(std::string name, ParameterType type, float defaultValue) {
  const int id = Animator::StringToHash(name);
  // The first declaration wins: type and default value of the second are dropped. Names are
  // matched by hash here, as in AddState and AddTransition.
  if (FindParameter(id) >= 0) {
    Log::Warning("animator parameter '" + name + "' is declared twice");
    return;
  }
  parameters.push_back({std::move(name), id, type, defaultValue});
}

int AnimatorController::AddLayer(std::string name, float defaultWeight, BoneMask mask) {
  Layer layer;
  layer.name = std::move(name);
  layer.defaultWeight = defaultWeight;
  layer.mask = mask;
  layers.push_back(std::move(layer));
  return static_cast<int>(layers.size()) - 1;
}

bool AnimatorController::AddState(int layer, std::string name, std::string_view motion, float speed,
                                  std::string_view speedParameter) {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) {
    Log::Error("animator state '" + name + "' names a missing layer");
    return false;
  }
  const Motion* m = MotionLibrary::Find(motion);
  if (m == nullptr) {
    Log::Error("animator state '" + name + "' plays an unknown motion '" + std::string(motion) + "'");
    return false;
  }
  int speedIndex = -1;
  if (!speedParameter.empty()) {
    speedIndex = FindParameter(Animator::StringToHash(speedParameter));
    // A misspelt name and a parameter of the wrong type fail alike; the order of the || keeps
    // index -1 from reaching the vector.
    if (speedIndex < 0 || parameters[speedIndex].type != ParameterType::Float) {
      Log::Error("animator state '" + name + "' needs a float parameter '" + std::string(speedParameter) + "'");
      return false;
    }
  }
  // Hashed before the push below moves the name away.
  const int hash = Animator::StringToHash(name);
  layers[layer].states.push_back({std::move(name), hash, m, speed, speedIndex});
  return true;
}

bool AnimatorController::AddTransition(int layer, std::string_view from, std::string_view to,
                                       std::vector<Condition> conditions, float duration,
                                       std::optional<float> exitTime) {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return false;
  Transition t;
  // -1 stands for any state here but is also FindState's answer for a missing one, so the check
  // below tests from.empty() again to tell the two apart.
  t.from = from.empty() ? -1 : FindState(layer, from);
  t.to = FindState(layer, to);
  if ((!from.empty() && t.from < 0) || t.to < 0) {
    Log::Error("animator transition " + std::string(from) + " -> " + std::string(to) + " names a missing state");
    return false;
  }
  for (Condition& c : conditions) {
    c.parameterIndex = FindParameter(Animator::StringToHash(c.parameter));
    if (c.parameterIndex < 0) {
      Log::Error("animator transition to " + std::string(to) + " tests a missing parameter '" + c.parameter + "'");
      return false;
    }
  }
  // exitTime is tested as an optional, so a given time of 0 counts as present.
  if (conditions.empty() && !exitTime) {
    Log::Error("animator transition to " + std::string(to) + " has neither conditions nor exit time");
    return false;
  }
  t.conditions = std::move(conditions);
  t.duration = duration;
  t.exitTime = exitTime;
  layers[layer].transitions.push_back(std::move(t));
  return true;
}

int AnimatorController::FindParameter(int id) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform
