#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "app/EconomySample.h"
#include "platform/core/Engine.h"

class AutoplayBot;

// Watches the wallet, the level and the zone at the end of every frame of an
// autoplay run: a sample every SampleSeconds of game time and at every level
// or zone, and the minute each level and zone was first reached. Optionally
// prints a progress line on the terminal while it runs.
class EconomyRecorder {
 public:
  static constexpr double SampleSeconds = 10.0;

  // `bot` gives the idle share; it must outlive the recorder. `totalSeconds`
  // > 0 turns on the progress line.
  EconomyRecorder(platform::Engine& engine, const AutoplayBot& bot, double totalSeconds);
  ~EconomyRecorder();
  EconomyRecorder(const EconomyRecorder&) = delete;
  EconomyRecorder& operator=(const EconomyRecorder&) = delete;

  const std::vector<EconomySample>& Samples() const { return samples; }
  const std::vector<EconomyMilestone>& Milestones() const { return milestones; }
  // One last sample now, and the progress line closed.
  void Finish();

 private:
  void Record();
  EconomySample Take(double seconds) const;
  void PrintProgress(const EconomySample& sample, bool last) const;

  platform::Engine& engine;
  platform::Engine::HookId hook = 0;
  const AutoplayBot& bot;
  double totalSeconds;
  bool started = false;
  double startTime = 0.0;
  double nextSample = 0.0;
  double nextProgress = 0.0;
  bool terminal = false;  // the progress line is redrawn in place
  std::chrono::steady_clock::time_point lastPrint{};
  int lastMoney = 0;
  int64_t earned = 0;
  int lastLevel = -1;
  int lastZone = -1;
  int highestLevel = -1;
  bool finished = false;
  std::vector<EconomySample> samples;
  std::vector<EconomyMilestone> milestones;
  std::vector<bool> zonesSeen;
};
