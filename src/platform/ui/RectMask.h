#pragma once

#include "platform/core/Component.h"

namespace platform::ui {

// Clips everything below this object to its rectangle, for drawing and for
// presses (a scroll view's viewport).
class RectMask final : public Component {
 public:
  RectMask() { receivesUpdates = false; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace platform::ui
