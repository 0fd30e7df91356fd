#pragma once

#include "data/BuffType.h"

// One buff taken (AppliedState) or ended: what the buff manager publishes
// and the zone hub turns into game effects.
struct BuffInfo {
  ::BuffType BuffType = ::BuffType::VisitorPeakHour;
  bool AppliedState = false;

  static BuffInfo Applied(::BuffType type) { return {type, true}; }
  static BuffInfo Removed(::BuffType type) { return {type, false}; }
  friend bool operator==(const BuffInfo&, const BuffInfo&) = default;
};
