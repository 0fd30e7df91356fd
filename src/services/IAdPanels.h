#pragma once

#include <functional>

#include "core/ServiceLookup.h"

// The panels the advert layer opens; the ui layer draws them and the
// composition root installs the lookup.
class IAdPanels : public ServiceLookup<IAdPanels> {
 public:
  virtual ~IAdPanels() = default;
  // "Network connection failed…", closing itself.
  virtual void ShowNoInternet() = 0;
  // The "Ads in {0}s" countdown; `onClose` runs when it ends. False when it
  // cannot be shown (then the caller goes on at once).
  virtual bool ShowInterNotif(std::function<void()> onClose, int delay) = 0;

 protected:
  IAdPanels() = default;
};
