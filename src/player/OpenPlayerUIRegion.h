#pragma once

#include "player/OpenUIRegion.h"

// The floor region that opens the keeper's upgrades.
class OpenPlayerUIRegion : public OpenUIRegion {
 public:
  static void Describe(platform::Fields<OpenPlayerUIRegion>& f);

 protected:
  void OpenPopup() override;
};
