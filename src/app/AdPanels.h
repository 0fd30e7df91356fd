#pragma once

#include "services/IAdPanels.h"

// The advert layer's panels, drawn by the ui layer: the no-internet notice
// and the interstitial countdown.
class AdPanels : public IAdPanels {
 public:
  static IAdPanels* Find();

  void ShowNoInternet() override;
  bool ShowInterNotif(std::function<void()> onClose, int delay) override;
};
