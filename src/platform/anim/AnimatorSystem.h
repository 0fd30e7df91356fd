#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class Animator;

// Evaluates every enabled animator once per frame in the timer phase: after
// Update and routines have set parameters, before LateUpdate reads poses.
class AnimatorSystem : public EngineModule {
 public:
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t Count() const { return animators.size(); }
  void Update();

 private:
  Engine& engine;
  Engine::HookId hook = 0;
  std::vector<Animator*> animators;
};

}  // namespace platform
