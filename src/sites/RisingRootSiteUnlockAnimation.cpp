/*
 * Swaps the locked view for the open one, then moves one part from hidePoint to its authored place
 * and reports its arrival.
 */
#include "sites/RisingRootSiteUnlockAnimation.h"

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"

void RisingRootSiteUnlockAnimation::Describe(platform::Fields<RisingRootSiteUnlockAnimation>& f) {
  f.Add("unlockedViewRoot", &RisingRootSiteUnlockAnimation::unlockedViewRoot)
      .Add("lockedViewRoot", &RisingRootSiteUnlockAnimation::lockedViewRoot)
      .Add("risingRoot", &RisingRootSiteUnlockAnimation::risingRoot)
      .Add("hidePoint", &RisingRootSiteUnlockAnimation::hidePoint);
}

// True means doneAction follows when the move completes. False means nothing moves and doneAction
// is not called, so the caller has to finish the unlocking itself, as Site::OnUnlocked does.
bool RisingRootSiteUnlockAnimation::PlayAnimation(std::function<void()> doneAction) {
  if (platform::GameObject* locked = lockedViewRoot.Get()) platform::Destroy(*locked);
  if (platform::GameObject* unlocked = unlockedViewRoot.Get()) unlocked->SetActive(true);
  platform::Transform* rising = risingRoot.Get();
  if (rising == nullptr) return false;
  // The authored position is the goal, so it must be read before the part is put at hidePoint.
  const platform::Vector3 end = rising->position();
  if (platform::Transform* start = hidePoint.Get()) rising->SetPosition(start->position());
  rise.Kill();
  rise = platform::Tweens::Move(*rising, end, 0.4f).SetLink(*this).OnComplete([done = std::move(doneAction)] {
    if (done) done();
  });
  return true;
}

void RisingRootSiteUnlockAnimation::OnDestroy() { rise.Kill(); }
