// The economy report: its table from a run's samples and milestones, and the
// plots drawn into pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include <stb_image.h>

#include "app/EconomyPlot.h"
#include "app/EconomyReport.h"
#include "support/TempFolder.h"

namespace {

using EconomyReportKind = EconomyMilestone::Kind;

// Zone 0 from minute 0.1, levels 1 at 0.1, 2 at 2.1 and 5 at 10.1 (3 and 4
// passed at once), and a minute still waiting at the end.
EconomyReport EconomyReportSampleRun() {
  EconomyReport report;
  report.seed = 3;
  // Each sample reads minute, money, earned, level, zone and idle share, the order of the CSV
  // columns. Earned grows even when money falls: from 2.1 to 10.1 it rises by 160 while money
  // drops by 15, so 175 was spent.
  report.samples = {
      {0.1, 0, 0, 1, 0, 0.0}, {2.1, 20, 40, 2, 0, 0.5}, {10.1, 5, 200, 5, 0, 0.25}, {11.1, 65, 260, 5, 0, 0.2}};
  // Each milestone holds its kind, the zone or level number, the minute and the money earned by
  // then.
  report.milestones = {{EconomyReportKind::Zone, 0, 0.1, 0},     {EconomyReportKind::Level, 1, 0.1, 0},
                       {EconomyReportKind::Level, 2, 2.1, 40},   {EconomyReportKind::Level, 3, 10.1, 200},
                       {EconomyReportKind::Level, 4, 10.1, 200}, {EconomyReportKind::Level, 5, 10.1, 200}};
  return report;
}

TEST(EconomyReport, TheTableGivesEachLevelsMinuteWaitAndEarningsAndTheLongestWait) {
  const std::string table = EconomyReportSampleRun().Table();
  EXPECT_NE(table.find("Seed 3, 11.1 minutes of game time. At the end: zone 0, level 5, 65 money"), std::string::npos)
      << table;
  // 260 over the full 11.1 minutes is 23.4; counting from the first sample at 0.1 would give 23.6.
  EXPECT_NE(table.find("Money earned: 260 (23.4 per minute)"), std::string::npos) << table;
  // This is the last sample's 0.2, not the mean of the four samples.
  EXPECT_NE(table.find("nothing to do 20.0 % of the time"), std::string::npos) << table;
  EXPECT_NE(table.find("| 0 | 0.1 |\n"), std::string::npos) << "zone 0's minute: " << table;
  // The wait runs from the level before, 2.1 - 0.1 = 2.0 minutes, and the rate is what was earned
  // in it, 40 / 2.0 = 20.0.
  EXPECT_NE(table.find("| 2 | 2.1 | 2.0 | 20.0 |\n"), std::string::npos) << table;
  // Here the wait is 10.1 - 2.1 = 8.0 and the rate (200 - 40) / 8.0 = 20.0.
  EXPECT_NE(table.find("| 3 | 10.1 | 8.0 | 20.0 |\n"), std::string::npos) << table;
  // A wait of zero leaves nothing to divide by, so the rate is a dash.
  EXPECT_NE(table.find("| 4 | 10.1 | 0.0 | – |\n"), std::string::npos) << "passed at once: " << table;
  EXPECT_NE(table.find("Longest wait: 8.0 minutes, for level 3."), std::string::npos) << table;
}

TEST(EconomyReport, AWaitStillRunningAtTheEndIsTheLongestWhenItIs) {
  EconomyReport report = EconomyReportSampleRun();
  // Level 5 came at 10.1, so the open wait is 30.1 - 10.1 = 20.0 and beats the 8.0 before level 3.
  report.samples.push_back({30.1, 900, 1100, 5, 0, 0.1});
  EXPECT_NE(report.Table().find("Longest wait: 20.0 minutes at level 5, still waiting at the end."), std::string::npos)
      << report.Table();
}

TEST(EconomyReport, ARunThatReachedTheLastLevelIsNotWaitingAtItsEnd) {
  EconomyReport report = EconomyReportSampleRun();
  report.samples.push_back({30.1, 900, 1100, 5, 0, 0.1});
  // With level 5 as the last one, the same 20 minutes no longer count as a wait.
  report.lastLevel = 5;
  EXPECT_NE(report.Table().find("Longest wait: 8.0 minutes, for level 3."), std::string::npos) << report.Table();
}

TEST(EconomyReport, TheCsvHasOneLinePerSample) {
  const std::string csv = EconomyReportSampleRun().Csv();
  EXPECT_EQ(csv,
            "minute,money,earned,level,zone,idle\n"
            "0.100,0,0,1,0,0.0000\n"
            "2.100,20,40,2,0,0.5000\n"
            "10.100,5,200,5,0,0.2500\n"
            "11.100,65,260,5,0,0.2000\n");
}

TEST(EconomyReport, WritesTheTableTheSamplesAndTwoPlotsIntoAFolderItMakes) {
  testing_support::TempFolder folder;
  const std::string out = folder / "reports/run";
  std::string error;
  ASSERT_TRUE(EconomyReportSampleRun().TryWrite(out, error)) << error;
  std::ifstream md(out + "/economy.md");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(md)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, EconomyReportSampleRun().Table());
  for (const char* name : {"money.png", "level.png"}) {
    int w = 0, h = 0, n = 0;
    // The buffer belongs to the caller, so it is freed once the size is checked.
    unsigned char* pixels = stbi_load((out + "/" + name).c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << name;
    EXPECT_EQ(w, EconomyReport::PlotWidth);
    EXPECT_EQ(h, EconomyReport::PlotHeight);
    stbi_image_free(pixels);
  }
}

TEST(EconomyReport, AFolderThatCannotBeMadeIsNamed) {
  testing_support::TempFolder folder;
  // A plain file takes the parent's name, so no folder can be made below it.
  folder.Write("blocked", "a file where the folder should go");
  std::string error;
  EXPECT_FALSE(EconomyReportSampleRun().TryWrite(folder / "blocked/run", error));
  EXPECT_NE(error.find("blocked/run"), std::string::npos) << error;
}

TEST(EconomyPlot, RangesRoundUpToTidyStepsAndValuesLandOnTheirPixels) {
  EconomyPlot plot(400, 300);
  plot.SetRange(47.0, 1234.0);
  EXPECT_DOUBLE_EQ(plot.XMax(), 50.0) << "steps of 10";
  EXPECT_DOUBLE_EQ(plot.YMax(), 1500.0) << "steps of 500";
  EXPECT_EQ(plot.PixelX(0.0), EconomyPlot::Margin);
  EXPECT_EQ(plot.PixelX(50.0), 400 - EconomyPlot::Margin);
  EXPECT_EQ(plot.PixelY(1500.0), 300 - EconomyPlot::Margin);
  // Half of the range lands on the middle row, whatever the margin is.
  EXPECT_EQ(plot.PixelY(750.0), 150);
}

TEST(EconomyPlot, ALogAxisGivesEveryPowerOfTenTheSameHeightUpToThePowerAboveTheTop) {
  EconomyPlot plot(400, 300);
  plot.SetLogRange(60.0, 2.5e6);
  EXPECT_DOUBLE_EQ(plot.YMax(), 1e7);
  EXPECT_EQ(plot.PixelY(1.0), EconomyPlot::Margin) << "1 sits on the axis";
  // Zero has no logarithm, so it is held at the bottom of the axis.
  EXPECT_EQ(plot.PixelY(0.0), EconomyPlot::Margin) << "nothing sits there too";
  EXPECT_EQ(plot.PixelY(1e7), 300 - EconomyPlot::Margin);
  const int decade = plot.PixelY(100.0) - plot.PixelY(10.0);
  EXPECT_GT(decade, 0);
  // Rounding to whole pixels may shift a decade by one.
  EXPECT_NEAR(plot.PixelY(1e6) - plot.PixelY(1e5), decade, 1);
  plot.SetLogRange(60.0, 1000.0);
  EXPECT_DOUBLE_EQ(plot.YMax(), 1000.0) << "a top on a power of ten stays";
}

TEST(EconomyPlot, ASeriesIsDrawnThroughItsPointsAndStepsHoldTheirValue) {
  EconomyPlot plot(400, 300);
  plot.SetRange(10.0, 10.0);
  plot.DrawAxes();
  const EconomyPlot::Rgb red{200, 0, 0};
  plot.DrawSeries({{0.0, 2.0}, {5.0, 2.0}, {10.0, 8.0}}, red, true);
  auto colourAt = [&](double x, double y) {
    const platform::Color c = plot.Picture().At(plot.PixelX(x), plot.PixelY(y));
    return std::make_tuple(std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255));
  };
  const auto redPixel = std::make_tuple(200L, 0L, 0L);
  EXPECT_EQ(colourAt(2.5, 2.0), redPixel) << "the first step";
  EXPECT_EQ(colourAt(9.0, 2.0), redPixel) << "a step holds until the next point";
  EXPECT_EQ(colourAt(10.0, 5.0), redPixel) << "then rises there";
  // A straight line from (5, 2) to (10, 8) would pass through exactly this point.
  EXPECT_NE(colourAt(7.5, 5.0), redPixel) << "no slope between steps";
}

}  // namespace
