#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/EconomySample.h"

// What an autoplay run did to the economy, as files in one folder:
// `economy.md` (the minute each level and zone was reached, money per minute,
// idle share), `economy.csv` (every sample) and the plots `money.png` and
// `level.png`. Only game time goes in, so the same seed writes the same files.
class EconomyReport {
 public:
  std::vector<EconomySample> samples;
  std::vector<EconomyMilestone> milestones;
  uint32_t seed = 0;
  // The game's last level: a run that reached it waits for nothing more
  // (0: unknown, so a run still at its level at the end is waiting).
  int lastLevel = 0;

  // The Markdown table.
  std::string Table() const;
  // One line per sample: minute,money,earned,level,zone,idle.
  std::string Csv() const;
  // Writes the four files into `folder` (made when missing); false, with
  // the file named in `error`, when one cannot be written.
  bool TryWrite(const std::string& folder, std::string& error) const;
  static constexpr int PlotWidth = 800;
  static constexpr int PlotHeight = 450;
};
