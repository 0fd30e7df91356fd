#pragma once

#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

class AttentionDot;

// The play screen's button to the keeper's upgrades; its dot shows while an
// upgrade can be afforded.
class PlayerUpgradeButton : public VLBehaviour {
 public:
  platform::Ref<AttentionDot> attentionDot;

  static void Describe(platform::Fields<PlayerUpgradeButton>& f);

 protected:
  void Start() override;
};
