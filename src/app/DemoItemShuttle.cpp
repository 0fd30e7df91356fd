/*
 * Chains hops without an Update: the callback handed to MoveTo calls FlyTo with the other pad, and
 * the chain stops once the item or target is gone.
 */
#include "app/DemoItemShuttle.h"

void DemoItemShuttle::FlyTo(const platform::Ref<platform::Transform>& pad) {
  Item* flying = item.Get();
  platform::Transform* target = pad.Get();
  if (flying == nullptr || target == nullptr) return;
  const ItemMoveOption hop{.Duration = 1.0f, .JumpHeight = 1.6f};
  const bool toB = pad == padB;
  // Captures a Ref instead of this, because the shuttle may be gone by the time the callback runs.
  flying->MoveTo(*target, hop, [self = platform::Ref<DemoItemShuttle>(this), toB] {
    if (DemoItemShuttle* shuttle = self.Get()) shuttle->FlyTo(toB ? shuttle->padA : shuttle->padB);
  });
}
