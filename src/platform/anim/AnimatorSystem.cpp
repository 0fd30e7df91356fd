#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"

namespace platform {
namespace {
// Out of view, one frame in this many poses an animator.
constexpr uint32_t AnimatorSystemUnseenStride = 4;
// Around an animated object's origin, what may show of it: a giraffe's head,
// a limb swinging in from the picture's edge.
constexpr float AnimatorSystemSeenRadius = 4.0f;

// Where a transform is, worked out from the local poses up its parents
// without filling their caches: a run that draws nothing never asks for the
// parts' world poses, and cached ones would have to be forgotten at every move.
Vector3 AnimatorSystemPlace(const Transform& transform) {
  Vector3 at = transform.localPosition();
  for (const Transform* p = transform.parent(); p != nullptr; p = p->parent())
    at = p->localPosition() + p->localRotation() * (p->localScale() * at);
  return at;
}
}  // namespace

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
  // What the main camera shows, drawn or not, so a headless run poses as a
  // window would; without a camera everything counts as seen.
  const Camera* camera = Camera::main();
  const Frustum view = camera != nullptr ? camera->GetFrustum() : Frustum();
  ++updates;
  posed = 0;
  // Evaluating moves transforms only; nothing here enables or disables animators.
  for (size_t i = 0; i < animators.size(); ++i) {
    Animator* a = animators[i];
    const bool unscaled = a->updateMode == Animator::UpdateMode::UnscaledTime;
    const bool poses =
        camera == nullptr || unscaled || (updates + static_cast<uint32_t>(i)) % AnimatorSystemUnseenStride == 0 ||
        view.Intersects(BoundingSphere{AnimatorSystemPlace(a->transform()), AnimatorSystemSeenRadius});
    posed += poses ? 1 : 0;
    a->Evaluate(unscaled ? Time::unscaledDeltaTime() : Time::deltaTime(), poses);
  }
}

}  // namespace platform
