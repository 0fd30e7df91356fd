#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class Animator;

// Evaluates every enabled animator once per frame in the timer phase: after
// Update and routines have set parameters, before LateUpdate reads poses.
// Animators out of the main camera's view keep their clocks every frame but
// are posed only one frame in four, in turns; in view, every frame.
class AnimatorSystem : public EngineModule {
 public:
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t Count() const { return animators.size(); }
  // Animators posed at the last update.
  size_t PosedCount() const { return posed; }
  void Update();

 private:
  Engine& engine;
  Engine::HookId hook = 0;
  std::vector<Animator*> animators;
  size_t posed = 0;
  uint32_t updates = 0;
};

}  // namespace platform
