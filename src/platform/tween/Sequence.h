#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace platform {

// A timeline of tweens and callbacks, itself a tween (delay, loops, ease,
// link, callbacks). Build it right after creation, before it starts playing:
//   Tweens::Sequence()
//       .Append(Tweens::Scale(box, 1.2f, 0.2f))
//       .Join(Tweens::Rotate(box, Vector3(0, 90, 0), 0.2f))
//       .AppendInterval(0.5f)
//       .AppendCallback([this] { OnOpened(); })
//       .SetLink(*this);
// A nested tween is driven by its sequence only: its own Pause and SetUpdate do
// not apply, endless loops play once, and it cannot be speed-based. Killing
// the sequence kills every nested tween; no later step runs. Callbacks also
// fire when a yoyo loop plays the timeline backwards.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // Adds `tween` at the end of the timeline.
  Sequence& Append(const Tween& tween);
  // Adds `tween` at the start time of the last step added.
  Sequence& Join(const Tween& tween);
  // Adds `tween` at `time` seconds into the timeline.
  Sequence& Insert(float time, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> action);
  Sequence& InsertCallback(float time, std::function<void()> action);

  // The Tween settings that apply to a sequence, chained as a Sequence.
  Sequence& SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
  }
  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    Tween::SetLoops(loops, type);
    return *this;
  }
  Sequence& SetUpdate(bool ignoreTimeScale) {
    Tween::SetUpdate(ignoreTimeScale);
    return *this;
  }
  Sequence& SetLink(Component& owner, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) {
    Tween::SetLink(owner, behaviour);
    return *this;
  }
  Sequence& SetLink(GameObject& owner, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) {
    Tween::SetLink(owner, behaviour);
    return *this;
  }
  Sequence& SetTarget(Object& target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& OnStart(std::function<void()> action) {
    Tween::OnStart(std::move(action));
    return *this;
  }
  Sequence& OnUpdate(std::function<void()> action) {
    Tween::OnUpdate(std::move(action));
    return *this;
  }
  Sequence& OnStepComplete(std::function<void()> action) {
    Tween::OnStepComplete(std::move(action));
    return *this;
  }
  Sequence& OnComplete(std::function<void()> action) {
    Tween::OnComplete(std::move(action));
    return *this;
  }
  Sequence& OnKill(std::function<void()> action) {
    Tween::OnKill(std::move(action));
    return *this;
  }

 private:
  friend class TweenManager;
  Sequence(uint32_t slot, uint32_t serial) : Tween(slot, serial) {}
};

}  // namespace platform
