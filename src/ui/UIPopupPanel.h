#pragma once

#include "platform/core/Ref.h"
#include "ui/UIPanel.h"

namespace platform {
class GameObject;
}

// A popup: while it is open it counts among the open popups of the panel
// manager, so the zone knows a popup is showing (no thief spawns) and the
// regular adverts wait. Each popup counts once, from its appear step to its
// disappear step (or its destruction with the scene's panels), so closing one
// of two open popups leaves the other holding. Closing plays the body's
// "Close" animation state if it has one.
class UIPopupPanel : public UIPanel {
 public:
  platform::Ref<platform::GameObject> popupBody;

  static void Describe(platform::Fields<UIPopupPanel>& f);

  void OnAppear() override;
  void OnDisappear() override;
  void Close() override;
  // The advert countdown notice answers false: it opens because a popup is not showing.
  virtual bool CountsAsOpenPopup() const { return GetID() != UiPanelType::PopupInterNotif; }
  bool IsCountedOpen() const { return countedOpen; }

 protected:
  void OnDestroy() override;

 private:
  void SetCountedOpen(bool open);

  bool countedOpen = false;
};
