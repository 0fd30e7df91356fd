#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Motion.h"
#include "platform/anim/Pose.h"

namespace platform {

// The graph an Animator runs: parameters, and per layer the states (each
// playing a procedural motion) and the transitions between them. Built once
// and shared by every character of a kind.
class AnimatorController {
 public:
  enum class ParameterType { Float, Int, Bool, Trigger };
  struct Parameter {
    std::string name;
    int id;
    ParameterType type;
    float defaultValue;  // bools and triggers: 0 or 1
  };
  struct Condition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  // resolved when added

    static Condition If(std::string name) { return {std::move(name), Mode::If, 0.0f}; }
    static Condition IfNot(std::string name) { return {std::move(name), Mode::IfNot, 0.0f}; }
    static Condition Greater(std::string name, float v) { return {std::move(name), Mode::Greater, v}; }
    static Condition Less(std::string name, float v) { return {std::move(name), Mode::Less, v}; }
  };
  struct State {
    std::string name;
    int nameHash;
    const Motion* motion;
    float speed = 1.0f;
    int speedParameterIndex = -1;  // a float parameter multiplying the speed
  };
  struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<Condition> conditions;
    float duration = 0.15f;            // cross-fade seconds
    std::optional<float> exitTime;     // normalized time the source must reach
    bool canTransitionToSelf = false;  // any-state transitions only
  };
  struct Layer {
    std::string name;
    float defaultWeight = 1.0f;
    BoneMask mask = AllBones;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
  };

  // Building. Each returns false (and logs) on a bad name.
  void AddParameter(std::string name, ParameterType type, float defaultValue = 0.0f);
  void AddFloat(std::string name, float defaultValue = 0.0f) {
    AddParameter(std::move(name), ParameterType::Float, defaultValue);
  }
  void AddBool(std::string name, bool defaultValue = false) {
    AddParameter(std::move(name), ParameterType::Bool, defaultValue ? 1.0f : 0.0f);
  }
  void AddInt(std::string name, int defaultValue = 0) {
    AddParameter(std::move(name), ParameterType::Int, float(defaultValue));
  }
  void AddTrigger(std::string name) { AddParameter(std::move(name), ParameterType::Trigger); }
  int AddLayer(std::string name, float defaultWeight = 1.0f, BoneMask mask = AllBones);
  // The first state of a layer is its default.
  bool AddState(int layer, std::string name, std::string_view motion, float speed = 1.0f,
                std::string_view speedParameter = {});
  // `from` empty: from any state.
  bool AddTransition(int layer, std::string_view from, std::string_view to, std::vector<Condition> conditions,
                     float duration = 0.15f, std::optional<float> exitTime = std::nullopt);

  const std::vector<Parameter>& Parameters() const { return parameters; }
  const std::vector<Layer>& Layers() const { return layers; }
  int FindParameter(int id) const;
  int FindState(int layer, std::string_view name) const;

 private:
  std::vector<Parameter> parameters;
  std::vector<Layer> layers;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace platform
