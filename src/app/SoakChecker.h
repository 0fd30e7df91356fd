#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

// The invariants of a long unattended run, checked every game minute at the
// end of a frame: money never below zero, no enclosure over its animal
// maximum, every item object accounted for (ItemLedger: none lost between
// containers, none held twice), no agent stuck in one state past that state's
// bound (a waiting visitor included), and the game's own heap flat. Each
// violation is logged as one line starting "soak: violation"; Finish() checks
// the heap's trend and logs the summary.
class SoakChecker {
 public:
  struct Limits {
    double checkEverySeconds = 60.0;
    // Flights and vanishes take about a second; nothing is on its way for a minute.
    double maxLooseItemSeconds = 60.0;
    // The game's own heap of a late-game zone stays under this.
    int64_t heapCeilingBytes = int64_t{64} * 1024 * 1024;
    // Growth allowed between the middle and the end of a run of at least
    // minTrendSeconds: more than this is a leak, not a zoo getting bigger.
    double heapGrowthShare = 0.10;
    int64_t heapGrowthSlackBytes = int64_t{4} * 1024 * 1024;
    double minTrendSeconds = 4.0 * 3600.0;
  };

  explicit SoakChecker(platform::Engine& engine);
  SoakChecker(platform::Engine& engine, Limits limits);
  ~SoakChecker();
  SoakChecker(const SoakChecker&) = delete;
  SoakChecker& operator=(const SoakChecker&) = delete;

  // One round of every check now (the frame hook calls it once a game minute).
  void CheckNow();
  // The heap's trend and the summary line; later frames check nothing.
  void Finish();

  int Checks() const { return checks; }
  int Violations() const { return violations; }
  // The first lines logged (at most a hundred), for tests and the summary.
  const std::vector<std::string>& ViolationLines() const { return lines; }
  double CheckedSeconds() const { return lastCheckTime - firstCheckTime; }
  int64_t HeapAtStart() const { return heapStart; }
  int64_t HeapAtEnd() const { return heapEnd; }
  // The sample taken nearest the middle of the checked stretch; 0 before any.
  int64_t HeapAtMiddle() const;
  int64_t HeapPeak() const { return heapPeak; }

 private:
  // Something seen out of bounds since a moment, so one stay is reported once.
  struct Sighting {
    const void* who;
    double since;
  };
  struct HeapSample {
    double time;
    int64_t bytes;
  };

  void OnFrame();
  void Report(const std::string& what);
  void CheckMoney();
  void CheckEnclosures();
  void CheckItems();
  void CheckAgents();
  void CheckHeap();
  double AverageHeap(double from, double to) const;
  static bool SeenBefore(std::vector<Sighting>& seen, const void* who, double since);

  platform::Engine& engine;
  Limits limits;
  platform::Engine::HookId hook = 0;
  bool finished = false;
  double nextCheck = -1.0;
  double firstCheckTime = 0.0;
  double lastCheckTime = 0.0;
  int checks = 0;
  int violations = 0;
  std::vector<std::string> lines;
  int64_t lastDoubleHeld = 0;
  int64_t lastTakenUnheld = 0;
  std::vector<Sighting> lostItems;
  std::vector<Sighting> stuckAgents;
  int64_t heapStart = 0;
  int64_t heapEnd = 0;
  int64_t heapPeak = 0;
  bool heapOverCeiling = false;
  std::vector<HeapSample> heapSamples;
};
