/*
 * Turns the collected samples and milestones into text and plots. Table and Csv only build
 * strings, while TryWrite puts those and the two pictures on disk, one after another, stopping at
 * the first failure. Samples and milestones are expected in time order, since the last sample
 * stands for the end of the run and waits are differences between neighbouring milestones.
 */
#include "app/EconomyReport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "app/EconomyPlot.h"

namespace {

bool EconomyReportWriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the test brings out errors that appear only when buffered text is flushed. A
  // failed open also leaves the stream in a failed state, so one test covers opening, writing and
  // closing.
  out.close();
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

std::string EconomyReport::Table() const {
  std::string out = "# Economy run\n\n";
  // Without samples a default one stands in, so the report shows zeros instead of reading from an
  // empty list.
  const EconomySample last = samples.empty() ? EconomySample{} : samples.back();
  const double minutes = last.minute;
  out += fmt::format("Seed {}, {:.1f} minutes of game time. At the end: zone {}, level {}, {} money in the wallet.\n\n",
                     seed, minutes, last.zone, last.level, last.money);
  out += fmt::format("Money earned: {} ({:.1f} per minute). The bot had nothing to do {:.1f} % of the time.\n\n",
                     last.earned, minutes > 0.0 ? static_cast<double>(last.earned) / minutes : 0.0,
                     last.idleShare * 100.0);

  out += "| zone | reached at minute |\n|---:|---:|\n";
  for (const EconomyMilestone& m : milestones) {
    if (m.kind == EconomyMilestone::Kind::Zone) out += fmt::format("| {} | {:.1f} |\n", m.value, m.minute);
  }
  out +=
      "\n| level | reached at minute | waited (minutes) | earned per minute while waiting |\n|---:|---:|---:|---:|\n";
  const EconomyMilestone* previous = nullptr;
  for (const EconomyMilestone& m : milestones) {
    if (m.kind != EconomyMilestone::Kind::Level) continue;
    // The first level is timed from the start of the run. Level 4 at minute 3 with 600 earned and
    // level 5 at minute 5 with 1000 give a wait of 2.0 and a rate of 200.0.
    const double waited = previous != nullptr ? m.minute - previous->minute : m.minute;
    const int64_t gained = m.earned - (previous != nullptr ? previous->earned : 0);
    // Levels passed in the same step have no wait between them, so a dash replaces a division by
    // zero.
    const std::string rate = waited > 0.0 ? fmt::format("{:.1f}", static_cast<double>(gained) / waited) : "–";
    out += fmt::format("| {} | {:.1f} | {:.1f} | {} |\n", m.value, m.minute, waited, rate);
    previous = &m;
  }
  // The longest waits say where the balance needs money soonest.
  std::vector<std::pair<double, int>> waits;
  previous = nullptr;
  for (const EconomyMilestone& m : milestones) {
    if (m.kind != EconomyMilestone::Kind::Level) continue;
    // The first level recorded is left out here, unlike in the table, as no earlier milestone
    // marks where its wait began.
    if (previous != nullptr) waits.emplace_back(m.minute - previous->minute, m.value);
    previous = &m;
  }
  const bool finished = lastLevel > 0 && last.level >= lastLevel;
  // The time from the last level to the end counts as a wait too, unless the last level was
  // reached. The -1 marks it as still open.
  if (previous != nullptr && minutes > previous->minute && !finished)
    waits.emplace_back(minutes - previous->minute, -1);
  // Longest first; the stable sort keeps the earlier wait in front when two are equal.
  std::stable_sort(waits.begin(), waits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (!waits.empty()) {
    const auto& longest = waits.front();
    out += longest.second < 0
               ? fmt::format("\nLongest wait: {:.1f} minutes at level {}, still waiting at the end.\n", longest.first,
                             last.level)
               : fmt::format("\nLongest wait: {:.1f} minutes, for level {}.\n", longest.first, longest.second);
  }
  return out;
}

std::string EconomyReport::Csv() const {
  std::string out = "minute,money,earned,level,zone,idle\n";
  for (const EconomySample& s : samples)
    out += fmt::format("{:.3f},{},{},{},{},{:.4f}\n", s.minute, s.money, s.earned, s.level, s.zone, s.idleShare);
  return out;
}

bool EconomyReport::TryWrite(const std::string& folder, std::string& error) const {
  std::error_code code;
  // An existing folder is not an error, and the error code form reports failure without throwing.
  std::filesystem::create_directories(folder, code);
  if (code) {
    error = "cannot make the folder " + folder + " (" + code.message() + ")";
    return false;
  }
  const std::filesystem::path dir(folder);
  if (!EconomyReportWriteText(dir / "economy.md", Table(), error)) return false;
  if (!EconomyReportWriteText(dir / "economy.csv", Csv(), error)) return false;

  // Starting at 1 gives the axes a usable range even for an empty or very short run.
  double minutes = 1.0, money = 1.0, level = 1.0;
  std::vector<EconomyPlot::Point> moneyLine, earnedLine, levelLine;
  for (const EconomySample& s : samples) {
    minutes = std::max(minutes, s.minute);
    // Both money series share one axis, so its end must cover the larger of them.
    money = std::max({money, static_cast<double>(s.money), static_cast<double>(s.earned)});
    level = std::max(level, static_cast<double>(s.level));
    moneyLine.push_back({s.minute, static_cast<double>(s.money)});
    earnedLine.push_back({s.minute, static_cast<double>(s.earned)});
    levelLine.push_back({s.minute, static_cast<double>(s.level)});
  }
  EconomyPlot moneyPlot(PlotWidth, PlotHeight);
  moneyPlot.SetLogRange(minutes, money);
  moneyPlot.DrawAxes();
  const EconomyPlot::Rgb earnedColour{120, 180, 120}, walletColour{40, 110, 200}, levelColour{210, 110, 40};
  moneyPlot.DrawSeries(earnedLine, earnedColour, false);
  // Drawn after the earned line, so the wallet stays visible where the two coincide.
  moneyPlot.DrawSeries(moneyLine, walletColour, false);
  moneyPlot.AddCaption("WALLET", walletColour);
  moneyPlot.AddCaption("EARNED IN ALL", earnedColour);
  moneyPlot.SetXTitle("GAME MINUTES");
  if (!moneyPlot.TryWritePng((dir / "money.png").string(), error)) return false;

  EconomyPlot levelPlot(PlotWidth, PlotHeight);
  // Levels stay small enough for a straight axis, so this plot uses no powers of ten.
  levelPlot.SetRange(minutes, level);
  levelPlot.DrawAxes();
  levelPlot.DrawSeries(levelLine, levelColour, true);
  levelPlot.AddCaption("LEVEL", levelColour);
  levelPlot.SetXTitle("GAME MINUTES");
  return levelPlot.TryWritePng((dir / "level.png").string(), error);
}
