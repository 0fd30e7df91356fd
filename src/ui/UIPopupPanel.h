#pragma once

#include "platform/core/Ref.h"
#include "ui/UIPanel.h"

namespace platform {
class GameObject;
}

// A popup: while it is open the zone knows a popup is showing (no thief
// spawns). Closing plays the body's "Close" animation state if it has one.
class UIPopupPanel : public UIPanel {
 public:
  platform::Ref<platform::GameObject> popupBody;

  static void Describe(platform::Fields<UIPopupPanel>& f);

  void OnAppear() override;
  void OnDisappear() override;
  void Close() override;
};
