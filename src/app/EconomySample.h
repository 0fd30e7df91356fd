#pragma once

#include <cstdint>

// One look at the economy during an autoplay run.
struct EconomySample {
  double minute = 0.0;  // game minutes since the run started
  int money = 0;        // in the wallet
  int64_t earned = 0;   // every rise of the wallet added up (sweeps, gifts); spending is not taken off
  int level = 0;        // unlock progress level
  int zone = 0;
  double idleShare = 0.0;  // share of the time so far that the bot had nothing to do
};

// The first time a level or a zone was reached.
struct EconomyMilestone {
  enum class Kind { Level, Zone };
  Kind kind = Kind::Level;
  int value = 0;
  double minute = 0.0;
  int64_t earned = 0;  // EconomySample::earned at that moment
};
