#pragma once

#include "platform/routine/Routine.h"

// Cached wait objects for timed routines: `co_await Yielders::Get(0.5f);`
class Yielders {
 public:
  // The wait for `seconds` rounded to 2 decimals, created once per duration.
  static const platform::Wait& Get(float seconds);
  static inline const platform::EndOfFrame EndOffFrame{};
  static size_t CachedCount();
};
