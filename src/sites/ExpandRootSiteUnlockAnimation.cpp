/*
 * Plays a site's opening as one sequence of two overlapping scale tweens, either of which is left
 * out when its view is missing. The sequence is a member so that a replay or the component's
 * destruction can kill it.
 */
#include "sites/ExpandRootSiteUnlockAnimation.h"

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"

void ExpandRootSiteUnlockAnimation::Describe(platform::Fields<ExpandRootSiteUnlockAnimation>& f) {
  f.Add("unlockedViewRoot", &ExpandRootSiteUnlockAnimation::unlockedViewRoot)
      .Add("lockedViewRoot", &ExpandRootSiteUnlockAnimation::lockedViewRoot);
}

bool ExpandRootSiteUnlockAnimation::PlayAnimation(std::function<void()> doneAction) {
  platform::GameObject* locked = lockedViewRoot.Get();
  platform::GameObject* unlocked = unlockedViewRoot.Get();
  // With nothing to play, doneAction is dropped uncalled; the caller has to act on the false.
  if (locked == nullptr && unlocked == nullptr) return false;
  sequence.Kill();
  sequence = platform::Tweens::Sequence();
  if (locked != nullptr) {
    const platform::Ref<platform::GameObject> lockedRef(locked);
    sequence.Insert(0.0f, platform::Tweens::Scale(locked->transform(), 0.0f, 0.3f).OnComplete([lockedRef] {
      // Looked up again here because the view may have been destroyed during the 0.3 s shrink.
      if (platform::GameObject* view = lockedRef.Get()) platform::Destroy(*view);
    }));
  }
  if (unlocked != nullptr) {
    unlocked->SetActive(true);
    unlocked->transform().SetLocalScale(platform::Vector3(0.0f));
    // Runs from 0.2 s to 0.7 s, so it overlaps the last 0.1 s of the shrink and decides when
    // doneAction is called.
    sequence.Insert(0.2f, platform::Tweens::Scale(unlocked->transform(), 1.0f, 0.5f).SetEase(platform::Ease::OutBack));
  }
  sequence.SetLink(*this).OnComplete([done = std::move(doneAction)] {
    if (done) done();
  });
  return true;
}

void ExpandRootSiteUnlockAnimation::OnDestroy() { sequence.Kill(); }
