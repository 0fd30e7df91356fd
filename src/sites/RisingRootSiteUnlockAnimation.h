#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "sites/SiteUnlockAnimation.h"

namespace platform {
template <class T>
class Fields;
}

// The open view appears at once and one part of it rises from below into place.
class RisingRootSiteUnlockAnimation : public SiteUnlockAnimation {
 public:
  platform::Ref<platform::GameObject> unlockedViewRoot;
  platform::Ref<platform::GameObject> lockedViewRoot;
  platform::Ref<platform::Transform> risingRoot;
  platform::Ref<platform::Transform> hidePoint;  // where the rising part starts

  bool PlayAnimation(std::function<void()> doneAction) override;

  static void Describe(platform::Fields<RisingRootSiteUnlockAnimation>& f);

 protected:
  void OnDestroy() override;

 private:
  platform::Tween rise;
};
