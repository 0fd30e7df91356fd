/*
 * Runs the scaling benchmarks through a reporter that keeps the fastest time per series and size,
 * then turns those times into a Markdown table and a plot. The list of series drives everything:
 * the benchmark filter, the matching of run names, the table columns and the plot lines. The
 * collector's map is the only data passed from the runs to the report, so it has to outlive all
 * repetitions. The plot is written before the Markdown that links to it.
 */
#include "ScalingBenchReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/EconomyPlot.h"

namespace {

// The three costs that must grow in step with the crowd, each named by its
// benchmark; the argument after the first slash is the number of agents.
struct ScalingSeries {
  // Serves as part of the filter pattern, as the prefix of run names and as the key into the
  // collector's map, so it must equal the registered benchmark name.
  const char* benchmark;
  const char* title;
  const char* caption;  // the plot's font has capitals only
  EconomyPlot::Rgb colour;
};
const ScalingSeries ScalingBenchSeries[] = {
    {"BM_Frame_ZoneScaling", "whole frame", "WHOLE FRAME", {40, 110, 200}},
    {"BM_CrowdUpdate_SameDensity", "crowd step", "CROWD STEP", {220, 120, 30}},
    {"BM_TriggerPass", "trigger pass", "TRIGGER PASS", {60, 160, 80}},
};

// Collects the fastest run of each size while printing as usual.
class ScalingBenchCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Failed runs have no usable time, and aggregates such as mean or median are not single
      // measurements.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      for (const ScalingSeries& series : ScalingBenchSeries) {
        // The slash keeps a longer benchmark name that merely begins with this one from matching.
        const std::string prefix = std::string(series.benchmark) + "/";
        if (name.rfind(prefix, 0) != 0) continue;
        // The trigger pass names its arguments: colliders:N/same_density:1.
        std::string rest = name.substr(prefix.size());
        if (rest.rfind("colliders:", 0) == 0) {
          if (rest.find("same_density:1") == std::string::npos) continue;
          // From colliders:400/same_density:1 this leaves 400/same_density:1, and atoi below stops
          // at the slash and yields 400.
          rest = rest.substr(std::string("colliders:").size());
        }
        const int agents = std::atoi(rest.c_str());
        const double ms = run.GetAdjustedRealTime() * ScaleToMilliseconds(run.time_unit);
        // A new entry starts at 0.0, which stands for "no time yet"; the first run replaces it and
        // later ones can only lower it.
        auto& best = fastest[series.benchmark][agents];
        best = best > 0.0 ? std::min(best, ms) : ms;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  static double ScaleToMilliseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e-6;
      case benchmark::kMicrosecond:
        return 1e-3;
      case benchmark::kMillisecond:
        return 1.0;
      case benchmark::kSecond:
        return 1e3;
    }
    return 1.0;
  }
  // Benchmark → agents → fastest milliseconds.
  std::map<std::string, std::map<int, double>> fastest;
};

// The slope of log(cost) over log(agents), least squares.
double ScalingBenchExponent(const std::map<int, double>& points) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const auto n = static_cast<double>(points.size());
  for (const auto& [agents, ms] : points) {
    const double x = std::log(static_cast<double>(agents));
    const double y = std::log(ms);
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  // Zero when there are no points or just one size, where no slope exists; the result is then 0.0.
  // With 1 ms at 100 agents, 4 ms at 400 gives an exponent of 1 and 16 ms gives 2.
  const double d = n * sxx - sx * sx;
  return d != 0.0 ? (n * sxy - sx * sy) / d : 0.0;
}

}  // namespace

// Returns 0 on success and 1 when the folder, the plot or the Markdown file cannot be written,
// with the reason on stderr.
int bench::RunScalingReport(const std::string& folder, int repetitions) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    std::fprintf(stderr, "scaling report: cannot create %s (%s)\n", folder.c_str(), made.message().c_str());
    return 1;
  }
  std::string filter = "^(";
  // The pattern starts with two characters, so a longer one already holds a name and needs the
  // separator. The result has the form ^(A|B|C)/.
  for (const ScalingSeries& series : ScalingBenchSeries) filter += std::string(filter.size() > 2 ? "|" : "") + series.benchmark;
  filter += ")/";
  benchmark::SetBenchmarkFilter(filter);
  ScalingBenchCollector collector;
  // All passes share one collector, so the minimum is taken across them. A count below one still
  // gives one pass.
  for (int i = 0; i < std::max(repetitions, 1); ++i) benchmark::RunSpecifiedBenchmarks(&collector);

  std::ostringstream table;
  table << "| agents |";
  for (const ScalingSeries& series : ScalingBenchSeries) table << ' ' << series.title << " (ms) |";
  table << "\n|---|";
  for (size_t i = 0; i < std::size(ScalingBenchSeries); ++i) table << "---|";
  table << '\n';
  // Used as a sorted set: the union of the sizes of all series, so a size that only one series ran
  // still gets a row.
  std::map<int, bool> sizes;
  for (const auto& [name, points] : collector.fastest)
    for (const auto& [agents, ms] : points) sizes[agents] = true;
  for (const auto& [agents, unused] : sizes) {
    table << "| " << agents << " |";
    for (const ScalingSeries& series : ScalingBenchSeries) {
      // Indexing adds an empty entry for a series that never ran; its cells then keep the dash.
      const auto& points = collector.fastest[series.benchmark];
      char cell[32] = "–";
      if (auto it = points.find(agents); it != points.end()) std::snprintf(cell, sizeof cell, "%.3f", it->second);
      table << ' ' << cell << " |";
    }
    table << '\n';
  }
  table << "| growth exponent |";
  for (const ScalingSeries& series : ScalingBenchSeries) {
    char cell[32];
    std::snprintf(cell, sizeof cell, "%.2f", ScalingBenchExponent(collector.fastest[series.benchmark]));
    table << ' ' << cell << " |";
  }
  table << "\n\nFastest of " << std::max(repetitions, 1)
        << " runs each. The plot shows the cost per agent against the number of agents, each series divided by "
           "its cost per agent at the smallest size, in per cent: a flat line at 100 is linear growth.\n";

  // Cost per agent in per cent of that at the smallest size: linear growth is flat at 100.
  EconomyPlot plot(720, 420);
  // The axis reaches at least 150, which leaves room above the flat line at 100, and grows with
  // the highest point.
  double yMax = 150.0;
  std::vector<std::vector<EconomyPlot::Point>> lines;
  for (const ScalingSeries& series : ScalingBenchSeries) {
    const auto& points = collector.fastest[series.benchmark];
    std::vector<EconomyPlot::Point> line;
    if (!points.empty()) {
      // The map is ordered, so the first point is the smallest size. With 2 ms at 100 agents the
      // base is 0.02; 6 ms at 200 agents is 0.03 each and plots at 150.
      const double base = points.begin()->second / points.begin()->first;
      for (const auto& [agents, ms] : points) {
        line.push_back({static_cast<double>(agents), 100.0 * ms / agents / base});
        yMax = std::max(yMax, line.back().y);
      }
    }
    // A series without points still adds an empty line, because the drawing loop pairs lines and
    // series by index.
    lines.push_back(std::move(line));
  }
  plot.SetRange(sizes.empty() ? 1.0 : sizes.rbegin()->first, yMax);
  plot.DrawAxes();
  for (size_t i = 0; i < lines.size(); ++i) {
    plot.AddCaption(ScalingBenchSeries[i].caption, ScalingBenchSeries[i].colour);
    plot.DrawSeries(lines[i], ScalingBenchSeries[i].colour, false);
  }
  plot.SetXTitle("AGENTS");
  std::string error;
  const std::string png = folder + "/scaling.png";
  if (!plot.TryWritePng(png, error)) {
    std::fprintf(stderr, "scaling report: %s\n", error.c_str());
    return 1;
  }
  std::ofstream md(folder + "/scaling.md");
  md << "# Cost per frame against the number of agents\n\n" << table.str() << "\n![per-agent cost](scaling.png)\n";
  if (!md) {
    std::fprintf(stderr, "scaling report: cannot write %s/scaling.md\n", folder.c_str());
    return 1;
  }
  std::printf("\n%s\nscaling report written to %s\n", table.str().c_str(), folder.c_str());
  return 0;
}
