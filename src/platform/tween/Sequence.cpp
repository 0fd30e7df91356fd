/*
 * Forwards each builder call to the TweenManager, which checks that the sequence can still change
 * and stores the step. A call through a dead handle does nothing. The order of calls matters,
 * since Append and Join place steps by what was added before.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenManager.h"

namespace platform {

Sequence& Sequence::Append(const Tween& tween) {
  // The 0.0 is ignored: the last argument asks for the current end of the timeline.
  if (Data() != nullptr) TweenManager::Current()->AddToSequence(slot, tween, 0.0, true);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (const TweenData* data = Data()) TweenManager::Current()->AddToSequence(slot, tween, data->lastStepTime, false);
  return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
  if (Data() != nullptr) TweenManager::Current()->AddToSequence(slot, tween, std::max(0.0f, time), false);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenData* data = Data();
  if (data == nullptr || !TweenManager::Current()->CanBuild(slot)) return *this;
  // An interval stores no step. After 0.5 s added to a 2 s timeline, Append places at 2.5 and Join
  // at 2.0.
  data->lastStepTime = data->duration;
  data->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
  if (Data() != nullptr) TweenManager::Current()->AddCallbackToSequence(slot, std::move(action), 0.0, true);
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> action) {
  if (Data() != nullptr) {
    TweenManager::Current()->AddCallbackToSequence(slot, std::move(action), std::max(0.0f, time), false);
  }
  return *this;
}

}  // namespace platform
