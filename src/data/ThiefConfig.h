/*
 * Holds the thief's tuning: a movement speed, 4 unless set otherwise.
 */
#pragma once

#include "platform/data/Fields.h"

struct ThiefConfig {
  float MovementSpeed = 4.0f;
  static void Describe(platform::Fields<ThiefConfig>& f);
};
