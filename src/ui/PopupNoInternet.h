#pragma once

#include "ui/UIPanel.h"

// "No connection" when an advert was asked for offline; closes itself after 3 s.
class PopupNoInternet : public UIPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupNoInternet;

  static void Describe(platform::Fields<PopupNoInternet>& f);
  static PopupNoInternet* Show();

  UiPanelType GetID() const override { return PanelId; }
};
