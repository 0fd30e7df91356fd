/*
 * Checks text by painting it and counting the pixels it leaves in chosen rectangles of a 540×960
 * screen. Label() puts a text into a known box, Paint() lays it out and draws it, and CountInk()
 * or ColorAt() then look at the result. Coordinates have y pointing up, as in the layout. Line
 * counts and fitted sizes are read after Paint(), since they are results of the layout, and a
 * changed label must be painted again before it is checked.
 */
#include "platform/ui/Text.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/ui/RectTransform.h"
#include "support/AllocationCounter.h"
#include "support/UiFixture.h"

using platform::Color;
using platform::Vector2;
using platform::ui::Canvas;
using platform::ui::Text;
using platform::ui::TextAnchor;
using platform::ui::UiFactory;

namespace {

class TextTest : public testing_support::UiFixture {
 protected:
  TextTest() : canvas(MakeCanvas()) {}
  // A label in a 300×100 box at the screen centre: 120..420 × 430..530.
  Text& Label(std::string_view text, int size = 32) {
    Text& label = UiFactory::CreateText(canvas, "Label", text, size, {0, 0, 0, 1});
    label.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {300, 100});
    return label;
  }
  Canvas& canvas;
};

}  // namespace

// The other tests here draw real glyphs. When they fail together, this one tells whether a font is
// simply not installed.
TEST_F(TextTest, FontsAreInstalled) {
  ASSERT_TRUE(ui.fonts().HasTextFont()) << "DejaVu Sans (fonts-dejavu-core) is needed";
  ASSERT_TRUE(ui.fonts().HasEmojiFont()) << "Noto Color Emoji (fonts-noto-color-emoji) is needed";
}

TEST_F(TextTest, InkLandsInsideItsRectangleOnly) {
  Label("HELLO 123");
  Paint();
  EXPECT_GT(CountInk(120, 430, 420, 530), 200);
  // These four rectangles cover the whole screen around the box: below, above, left and right of
  // it. Together with the count inside, they catch ink that strays in any direction.
  EXPECT_EQ(CountInk(0, 0, 540, 430, 0.05f), 0);
  EXPECT_EQ(CountInk(0, 530, 540, 960, 0.05f), 0);
  EXPECT_EQ(CountInk(0, 430, 120, 530, 0.05f), 0);
  EXPECT_EQ(CountInk(420, 430, 540, 530, 0.05f), 0);
  const Color c = ColorAt(0, 0);
  EXPECT_EQ(c.a, 0.0f);
}

TEST_F(TextTest, AlignmentMovesTheInkToItsCorner) {
  struct Case {
    TextAnchor anchor;
    int x0, y0, x1, y1;  // the third of the box where the ink must be
  };
  const std::vector<Case> cases = {
      {TextAnchor::UpperLeft, 120, 480, 220, 530},    {TextAnchor::UpperRight, 320, 480, 420, 530},
      {TextAnchor::MiddleCenter, 220, 455, 320, 505}, {TextAnchor::LowerLeft, 120, 430, 220, 480},
      {TextAnchor::LowerRight, 320, 430, 420, 480},
  };
  // One label serves all the cases, so a new alignment alone must be enough to lay the text out
  // again at the next Paint().
  Text& label = Label("Hi");
  for (const Case& c : cases) {
    label.SetAlignment(c.anchor);
    Paint();
    const int inside = CountInk(c.x0, c.y0, c.x1, c.y1, 0.3f);
    const int total = CountInk(0, 0, 540, 960, 0.3f);
    // Without this a blank picture would pass the next check, as 0 equals 0.
    EXPECT_GT(total, 50) << int(c.anchor);
    EXPECT_EQ(inside, total) << "anchor " << int(c.anchor);
  }
}

TEST_F(TextTest, LongTextWrapsToTheWidth) {
  Text& label = Label("one two three four five six seven eight nine ten", 28);
  Paint();
  EXPECT_GE(label.LineCount(), 2);
  // Looks at the full height of the screen, because wrapped lines may take more room than the box
  // is high.
  EXPECT_EQ(CountInk(420, 0, 540, 960, 0.05f), 0) << "no line runs past the right edge";
  label.SetWrap(false);
  Paint();
  EXPECT_EQ(label.LineCount(), 1);
  EXPECT_GT(CountInk(420, 430, 540, 530, 0.3f), 0) << "without wrapping it overflows";
  // Both lines are short enough for the box, so the count of exactly 2 comes from the line break
  // and not from wrapping.
  label.SetText("first\nsecond");
  label.SetWrap(true);
  Paint();
  EXPECT_EQ(label.LineCount(), 2) << "line breaks in the text are kept";
  label.SetText("Supercalifragilisticexpialidocious");
  Paint();
  EXPECT_GE(label.LineCount(), 2) << "a word longer than the line is broken";
}

TEST_F(TextTest, BestFitShrinksToFit) {
  Text& label = Label("A rather long price tag that must fit", 40);
  label.SetWrap(false);
  label.SetBestFit(true, 8);
  Paint();
  EXPECT_LT(label.fittedFontSize(), 40);
  // Counts cannot be negative, so a sum of 0 means that neither side has ink.
  EXPECT_EQ(CountInk(0, 0, 120, 960, 0.05f) + CountInk(420, 0, 540, 960, 0.05f), 0);
  // The fit has to start again from the size asked for. Starting from the last fitted size would
  // leave the short text small.
  label.SetText("Hi");
  Paint();
  EXPECT_EQ(label.fittedFontSize(), 40) << "short text keeps its size";
}

TEST_F(TextTest, OutlineDrawsAroundTheGlyphsInItsColour) {
  Text& label = Label("O", 60);
  // White has full green, so the test for red pixels below (green under 0.2) cannot mistake the
  // fill for the outline.
  label.SetColor({1, 1, 1, 1});
  Paint();
  const int plain = CountInk(0, 0, 540, 960);
  label.SetOutline({1, 0, 0, 1}, 3);
  Paint();
  EXPECT_GT(CountInk(0, 0, 540, 960), plain);
  int red = 0;
  for (int y = 430; y < 530; ++y) {
    for (int x = 120; x < 420; ++x) {
      const Color c = ColorAt(x, y);
      red += (c.a > 0.9f && c.r > 0.9f && c.g < 0.2f) ? 1 : 0;
    }
  }
  EXPECT_GT(red, 50);
}

TEST_F(TextTest, EmojiInTextKeepsItsOwnColours) {
  Text& label = Label("🐧", 60);
  // With a black text colour, a tinted glyph would have all its channels near 0. Any opaque pixel
  // with a channel above 0.5 must therefore come from the emoji itself.
  label.SetColor({0, 0, 0, 1});
  Paint();
  int coloured = 0;
  for (int y = 430; y < 530; ++y) {
    for (int x = 120; x < 420; ++x) {
      const Color c = ColorAt(x, y);
      coloured += (c.a > 0.9f && (c.r > 0.5f || c.g > 0.5f || c.b > 0.5f)) ? 1 : 0;
    }
  }
  EXPECT_GT(coloured, 100) << "not painted over in the text colour";
}

// Measures without painting first, so PreferredSize() has to work from the current text by itself.
// Both texts are a single line, so only the width may differ.
TEST_F(TextTest, PreferredSizeGrowsWithTheText) {
  Text& label = Label("Hi", 30);
  const Vector2 small = label.PreferredSize();
  label.SetText("Hello there");
  const Vector2 large = label.PreferredSize();
  EXPECT_GT(large.x, small.x * 2.0f);
  EXPECT_NEAR(large.y, small.y, 0.01f);
  EXPECT_GT(small.y, 25.0f);
  EXPECT_LT(small.y, 45.0f);
}

TEST_F(TextTest, UpdatingALabelEveryFrameAllocatesNothing) {
  Text& label = Label("0");
  // Warm up: every digit has been seen once, buffers have their size.
  for (int i = 0; i < 10; ++i) {
    // Gives texts such as "3333.33K", 8 characters long. That is longer than the 7 of the measured
    // loop, so buffers sized here are large enough there.
    label.SetText(fmt::format("{0}{0}{0}{0}.{0}{0}K", i));
    Paint();
  }
  char buffer[32];
  // Starts counting only after the warm-up. From here to the check, the loop itself must not
  // allocate either, hence the stack buffer and the string_view in place of a std::string.
  testing_support::AllocationCounter counter;
  for (int i = 0; i < 200; ++i) {
    // format_to_n reports the length the full text would have, even if it was cut. Here that is 7
    // at most, well under 32, so it can be used as the length of the view.
    const auto written = fmt::format_to_n(buffer, sizeof buffer, "{}.{}K", 1000 + i * 7, i % 10);
    label.SetText(std::string_view(buffer, written.size));
    drawList.Clear();
    ui.BuildDrawList(platform::ui::UiSystem::Stage::Screen, drawList);
  }
  EXPECT_EQ(counter.Count(), 0u);
  // The last round has i = 199: 1000 + 199 × 7 = 2393 and 199 % 10 = 9. This shows that the label
  // really took the new texts.
  EXPECT_EQ(label.text(), "2393.9K");
}
