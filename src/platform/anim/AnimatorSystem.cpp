#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace platform {

AnimatorSystem::AnimatorSystem(Engine& owner) : engine(owner) {
  hook = engine.AddHook(Engine::Phase::Timers, [this] { Update(); });
}

AnimatorSystem::~AnimatorSystem() { engine.RemoveHook(hook); }

void AnimatorSystem::Add(Animator& animator) {
  if (animator.registryIndex >= 0) return;
  animator.registryIndex = static_cast<int>(animators.size());
  animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  if (animator.registryIndex < 0) return;
  const auto i = static_cast<size_t>(animator.registryIndex);
  animators[i] = animators.back();
  animators[i]->registryIndex = static_cast<int>(i);
  animators.pop_back();
  animator.registryIndex = -1;
}

void AnimatorSystem::Update() {
  // Evaluating moves transforms only; nothing here enables or disables animators.
  for (Animator* a : animators) {
    a->Evaluate(a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
}

}  // namespace platform
