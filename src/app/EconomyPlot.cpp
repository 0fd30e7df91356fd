/*
 * Turns series of values into a picture by writing RGBA bytes directly, with y counted upwards
 * from the bottom edge. A range call comes first, since it fixes the scale that PixelX and PixelY
 * apply. DrawAxes follows, because it paints over the whole picture; series, captions and the
 * title then go on top. Lines and letters alike are broken down into small filled rectangles, and
 * each pixel passes through Put, which clips at the edges.
 */
#include "app/EconomyPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "util/MoneyUtils.h"

namespace {

// Glyphs of 3 × 5 pixels, one row per entry from the top, bit 2 the left column.
struct EconomyPlotGlyph {
  char c;
  uint8_t rows[5];
};
constexpr EconomyPlotGlyph EconomyPlotGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'K', {5, 5, 6, 5, 5}},
    {'M', {5, 7, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'-', {0, 0, 7, 0, 0}}, {'A', {2, 5, 7, 5, 5}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'L', {4, 4, 4, 4, 7}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'/', {1, 1, 2, 4, 4}},
};
// Picture pixels per glyph pixel: a glyph covers 6 × 10 pixels, and a character advances 8, the
// last 2 being the gap.
constexpr int EconomyPlotGlyphScale = 2;

const EconomyPlot::Rgb EconomyPlotPaper{255, 255, 255};
const EconomyPlot::Rgb EconomyPlotGrid{226, 226, 226};
const EconomyPlot::Rgb EconomyPlotInk{70, 70, 70};

// An axis number, money-style (1.5K, 2M, 10B), past what an int holds too.
std::string EconomyPlotMark(double value) {
  // From a billion up the value skips FormatMoney, whose int argument could not hold it for long:
  // 1e10 becomes "10B".
  if (value < 1e9) return MoneyUtils::FormatMoney(static_cast<int>(std::lround(value)), 2);
  return fmt::format("{:g}B", value / 1e9);
}

}  // namespace

EconomyPlot::EconomyPlot(int width, int height) {
  picture.width = width;
  picture.height = height;
  picture.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
}

double EconomyPlot::TidyStep(double max) {
  // About five steps of 1, 2 or 5 times a power of ten.
  const double raw = std::max(max, 1e-9) / 5.0;
  // The power of ten just below the raw step. For max 37, raw is 7.4 and power is 1, so 1, 2 and 5
  // are too small and the step is 10.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (raw <= m * power) return m * power;
  }
  return 10.0 * power;
}

void EconomyPlot::SetRange(double x, double y) {
  xStep = TidyStep(x);
  yStep = TidyStep(y);
  // At least one whole step, so a range of 0 still leaves a positive end for PixelX and PixelY to
  // divide by. With 37 and a step of 10 the axis ends at 40.
  xMax = std::max(1.0, std::ceil(x / xStep)) * xStep;
  yMax = std::max(1.0, std::ceil(y / yStep)) * yStep;
}

void EconomyPlot::SetLogRange(double x, double y) {
  SetRange(x, 1.0);
  logY = true;
  // Rounds up to a whole power of ten, at least 10 so that its logarithm is never 0. 1500 gives
  // 10000; the small subtraction keeps an exact 1000 from being pushed to 10000 by rounding error.
  yMax = std::pow(10.0, std::max(1.0, std::ceil(std::log10(std::max(y, 1.0)) - 1e-9)));
}

int EconomyPlot::PixelX(double x) const {
  const int span = picture.width - 2 * Margin;
  return Margin + static_cast<int>(std::lround(x / xMax * span));
}

int EconomyPlot::PixelY(double y) const {
  const int span = picture.height - 2 * Margin;
  // On the log axis anything below 1 sits on the baseline, as zero has no logarithm. With yMax
  // 10000, a value of 100 lands halfway up.
  const double share = logY ? std::log10(std::max(y, 1.0)) / std::log10(yMax) : y / yMax;
  return Margin + static_cast<int>(std::lround(share * span));
}

void EconomyPlot::Put(int x, int y, Rgb colour) {
  // Drops pixels outside the picture, so the callers need no bounds checks of their own.
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
  uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  p[3] = 255;
}

void EconomyPlot::Fill(int x, int y, int w, int h, Rgb colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Put(i, j, colour);
}

void EconomyPlot::Line(int x0, int y0, int x1, int y1, Rgb colour, int thickness) {
  // Bresenham, each step a small square.
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  // The square is centred for odd thickness (3 covers -1 to +1); for 2 it covers -1 and 0.
  const int half = thickness / 2;
  while (true) {
    Fill(x0 - half, y0 - half, thickness, thickness, colour);
    // Tested after drawing, so the end point is included and a line of zero length still leaves
    // one square.
    if (x0 == x1 && y0 == y1) break;
    // Taken once for both tests below: a diagonal step moves x and y in the same round.
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void EconomyPlot::Label(int x, int y, std::string_view text, Rgb colour) {
  // (x, y) is the bottom left corner; rows are stored from the top.
  for (char c : text) {
    for (const EconomyPlotGlyph& glyph : EconomyPlotGlyphs) {
      if (glyph.c != c) continue;
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (glyph.rows[row] & (4 >> col))
            Fill(x + col * EconomyPlotGlyphScale, y + (4 - row) * EconomyPlotGlyphScale, EconomyPlotGlyphScale,
                 EconomyPlotGlyphScale, colour);
    }
    // Advances for unmatched characters too, so a space, or a lower-case letter, leaves a gap of
    // normal width.
    x += 4 * EconomyPlotGlyphScale;
  }
}

void EconomyPlot::DrawAxes() {
  Fill(0, 0, picture.width, picture.height, EconomyPlotPaper);
  const int left = PixelX(0.0), right = PixelX(xMax), bottom = PixelY(0.0), top = PixelY(yMax);
  const int glyphWidth = 4 * EconomyPlotGlyphScale;
  // Each tick is computed from its index, which avoids adding up rounding errors; the small
  // tolerance keeps the last tick at xMax.
  for (int i = 0; i * xStep <= xMax + 1e-9; ++i) {
    const int x = PixelX(i * xStep);
    Line(x, bottom, x, top, EconomyPlotGrid, 1);
    const std::string text = MoneyUtils::FormatMoney(static_cast<int>(std::lround(i * xStep)), 2);
    Label(x - static_cast<int>(text.size()) * glyphWidth / 2, bottom - 18, text, EconomyPlotInk);
  }
  std::vector<double> marks;
  if (logY) {
    for (double v = 1.0; v <= yMax * 1.000001; v *= 10.0) marks.push_back(v);
  } else {
    for (int i = 0; i * yStep <= yMax + 1e-9; ++i) marks.push_back(i * yStep);
  }
  for (const double mark : marks) {
    const int y = PixelY(mark);
    Line(left, y, right, y, EconomyPlotGrid, 1);
    const std::string text = EconomyPlotMark(mark);
    // Right-aligned, ending 6 pixels left of the axis; lowering by 5 centres the 10-pixel glyphs
    // on the grid line.
    Label(left - 6 - static_cast<int>(text.size()) * glyphWidth, y - 5, text, EconomyPlotInk);
  }
  Line(left, bottom, right, bottom, EconomyPlotInk, 2);
  Line(left, bottom, left, top, EconomyPlotInk, 2);
}

void EconomyPlot::AddCaption(std::string_view text, Rgb colour) {
  Label(Margin + captionOffset, picture.height - Margin + 14, text, colour);
  // Leaves two blank characters before the next caption: "WALLET" moves it on by 8 × 8 = 64
  // pixels.
  captionOffset += static_cast<int>(text.size() + 2) * 4 * EconomyPlotGlyphScale;
}

void EconomyPlot::SetXTitle(std::string_view text) {
  const int width = static_cast<int>(text.size()) * 4 * EconomyPlotGlyphScale;
  Label(picture.width - Margin - width, 6, text, EconomyPlotInk);
}

void EconomyPlot::DrawSeries(const std::vector<Point>& points, Rgb colour, bool steps) {
  // Starts at the second point, so an empty or single-point series draws nothing. Points are
  // joined in the order given.
  for (size_t i = 1; i < points.size(); ++i) {
    const Point& a = points[i - 1];
    const Point& b = points[i];
    if (steps) {
      // Runs level at the old value up to the new point's x, then the next line jumps to the new
      // value.
      Line(PixelX(a.x), PixelY(a.y), PixelX(b.x), PixelY(a.y), colour, 3);
      Line(PixelX(b.x), PixelY(a.y), PixelX(b.x), PixelY(b.y), colour, 3);
    } else {
      Line(PixelX(a.x), PixelY(a.y), PixelX(b.x), PixelY(b.y), colour, 3);
    }
  }
}
