#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"
#include "sites/SiteUnlockAnimation.h"

namespace platform {
template <class T>
class Fields;
}

// The locked view shrinks away while the open view pops up with an overshoot.
class ExpandRootSiteUnlockAnimation : public SiteUnlockAnimation {
 public:
  platform::Ref<platform::GameObject> unlockedViewRoot;
  platform::Ref<platform::GameObject> lockedViewRoot;

  bool PlayAnimation(std::function<void()> doneAction) override;

  static void Describe(platform::Fields<ExpandRootSiteUnlockAnimation>& f);

 protected:
  void OnDestroy() override;

 private:
  platform::Sequence sequence;
};
