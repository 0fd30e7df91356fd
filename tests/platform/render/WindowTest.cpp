#include <gtest/gtest.h>

#include "platform/render/Window.h"

using platform::PixelRect;
using platform::Window;

TEST(Window, LetterboxKeepsThePortraitAspectCentred) {
  struct Case {
    int width, height;
    PixelRect expected;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},       // exact
      {1080, 1920, {0, 0, 1080, 1920}},   // high-DPI doubles the pixels
      {1920, 1080, {656, 0, 608, 1080}},  // landscape: bars left and right
      {540, 1200, {0, 120, 540, 960}},    // taller: bars above and below
      {0, 960, {0, 0, 0, 0}},             // minimised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const PixelRect r = Window::Letterbox(c.width, c.height, 540, 960);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}
