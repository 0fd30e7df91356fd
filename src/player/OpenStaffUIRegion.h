#pragma once

#include "player/OpenUIRegion.h"

// The floor region that opens the zone's staff popup (hires and upgrades).
class OpenStaffUIRegion : public OpenUIRegion {
 public:
  static void Describe(platform::Fields<OpenStaffUIRegion>& f);

 protected:
  void OpenPopup() override;
};
