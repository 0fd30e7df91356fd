#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"

// A line plot over time drawn straight into pixels, for the economy report:
// a white card, a light grid with tick numbers along both axes, and one or
// more series drawn as lines (or steps, for a level).
class EconomyPlot {
 public:
  struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
  };
  struct Point {
    double x = 0.0;
    double y = 0.0;
  };

  EconomyPlot(int width, int height);

  // Both axes start at 0; each end is rounded up to a tidy step.
  void SetRange(double xMax, double yMax);
  // The same, with a y axis in powers of ten from 1 up: an idle game's money
  // grows by orders of magnitude, which a straight axis flattens to zero.
  void SetLogRange(double xMax, double yMax);
  double XMax() const { return xMax; }
  double YMax() const { return yMax; }
  // The grid, the axes and their numbers (money-style: 1.5K, 2M).
  void DrawAxes();
  // A word above the plot, after the previous ones, in capitals (the key of a series).
  void AddCaption(std::string_view text, Rgb colour);
  // Under the x axis, at its end.
  void SetXTitle(std::string_view text);
  // `steps`: the value holds until the next point, as a level does.
  void DrawSeries(const std::vector<Point>& points, Rgb colour, bool steps);
  const platform::Image& Picture() const { return picture; }
  bool TryWritePng(const std::string& path, std::string& error) const { return picture.TryWritePng(path, error); }

  // The pixel of a plotted value; public for the tests.
  int PixelX(double x) const;
  int PixelY(double y) const;
  static constexpr int Margin = 44;

 private:
  void Fill(int x, int y, int w, int h, Rgb colour);
  void Put(int x, int y, Rgb colour);
  void Line(int x0, int y0, int x1, int y1, Rgb colour, int thickness);
  void Label(int x, int y, std::string_view text, Rgb colour);
  static double TidyStep(double max);

  platform::Image picture;
  double xMax = 1.0;
  double yMax = 1.0;
  double xStep = 1.0;
  double yStep = 1.0;
  bool logY = false;
  int captionOffset = 0;
};
