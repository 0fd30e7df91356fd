/*
 * Checks the window wrapper: letterbox arithmetic, quit requests, minimum size, hidden state,
 * event routing and pointer mapping. Letterbox needs no window; the other tests make a hidden
 * offscreen one and skip themselves where that is impossible. SDL keeps one event queue for the
 * whole process, so pushed or leftover events go to whichever window pumps next, and the order of
 * pushing, pumping and creating windows matters.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/render/Window.h"

using platform::PixelRect;
using platform::Window;

TEST(Window, LetterboxKeepsThePortraitAspectCentred) {
  struct Case {
    int width, height;
    PixelRect expected;
  };
  // The smaller of the two scale factors wins and the rest becomes bars. For 1920x1080 it is 1080
  // / 960 = 1.125, so the width is 607.5, rounded to 608, and the left bar is (1920 - 608) / 2 =
  // 656. For 540x1200 the scale is 1 and the bars are (1200 - 960) / 2 = 120. A zero side gives an
  // empty rectangle.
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

namespace {

// On failure the result is null and error says why. Callers skip when their first window fails.
std::unique_ptr<Window> TryOffscreenWindow(std::string& error) {
  platform::WindowOptions options;
  options.offscreen = true;
  options.hidden = true;
  return Window::TryCreate(options, error);
}

}  // namespace

TEST(Window, CloseAndCtrlQAskToQuitAndOtherKeysDoNot) {
  std::string error;
  auto window = TryOffscreenWindow(error);
  if (!window) GTEST_SKIP() << "no window here: " << error;
  int seen = 0;
  window->AddEventListener([&seen](const SDL_Event&) { ++seen; });

  // Zero initialisation leaves the modifier field empty, so the first push is a plain Q.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_q;
  SDL_PushEvent(&key);
  window->PumpEvents();
  EXPECT_FALSE(window->QuitRequested()) << "Q alone is a letter";
  EXPECT_EQ(seen, 1) << "listeners see every event";

  // SDL copies an event when it is pushed, so the same struct can be changed and sent again.
  key.key.keysym.mod = KMOD_LCTRL;
  SDL_PushEvent(&key);
  window->PumpEvents();
  EXPECT_TRUE(window->QuitRequested());

  // The first window already wants to quit, so a fresh one is needed to show that SDL_QUIT alone
  // sets the request.
  auto other = TryOffscreenWindow(error);
  ASSERT_TRUE(other) << error;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  other->PumpEvents();
  EXPECT_TRUE(other->QuitRequested());
}

TEST(Window, CannotBeMadeSmallerThanALegiblePortrait) {
  std::string error;
  auto window = TryOffscreenWindow(error);
  if (!window) GTEST_SKIP() << "no window here: " << error;
  int w = 0, h = 0;
  SDL_GetWindowMinimumSize(window->Native(), &w, &h);
  EXPECT_EQ(w, window->Options().minimumWidth);
  EXPECT_EQ(h, window->Options().minimumHeight);
  // Both sides are below the minimum, and SDL clamps each to the limit set on the window, giving
  // 320 by 568.
  SDL_SetWindowSize(window->Native(), 200, 200);
  SDL_GetWindowSize(window->Native(), &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 568);
}

TEST(Window, AHiddenWindowSaysSo) {
  std::string error;
  auto window = TryOffscreenWindow(error);
  if (!window) GTEST_SKIP() << "no window here: " << error;
  EXPECT_TRUE(window->IsHidden()) << "made hidden";
  SDL_ShowWindow(window->Native());
  EXPECT_FALSE(window->IsHidden());
  SDL_MinimizeWindow(window->Native());
  SDL_PumpEvents();
  // Whether and when minimising takes effect depends on the video driver, so after pumping the
  // test compares with SDL's own flag and does not assume success.
  const bool minimised = (SDL_GetWindowFlags(window->Native()) & SDL_WINDOW_MINIMIZED) != 0;
  EXPECT_EQ(window->IsHidden(), minimised) << "a minimised window counts as hidden";
}

TEST(Window, EventsLeftForAWindowThatIsGoneReachNoOtherWindow) {
  std::string error;
  auto first = TryOffscreenWindow(error);
  if (!first) GTEST_SKIP() << "no window here: " << error;
  SDL_SetWindowSize(first->Native(), 700, 700);  // queues size events for it
  first.reset();
  auto second = TryOffscreenWindow(error);
  ASSERT_TRUE(second) << error;
  const Uint32 secondId = SDL_GetWindowID(second->Native());
  std::vector<Uint32> strangers;
  second->AddEventListener([&](const SDL_Event& event) {
    // The listener records window events carrying any id but its own window's, which here can only
    // be those queued for the first one.
    if (event.type == SDL_WINDOWEVENT && event.window.windowID != secondId) strangers.push_back(event.window.windowID);
  });
  second->PumpEvents();
  EXPECT_TRUE(strangers.empty()) << strangers.size() << " events of the closed window";
}

TEST(Window, MapsPointerPositionsIntoThePortraitView) {
  std::string error;
  auto window = TryOffscreenWindow(error);
  if (!window) GTEST_SKIP() << "no window here: " << error;
  int w = 0, h = 0;
  SDL_GetWindowSize(window->Native(), &w, &h);
  // The points below assume a 540 by 960 window, where scale is 1 and there are no bars. Only y
  // changes, flipped as 960 - y, so the top left corner maps to (0, 960).
  ASSERT_EQ(w, 540);
  const platform::Vector2 topLeft = window->WindowToLogical({0.0f, 0.0f});
  EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
  EXPECT_NEAR(topLeft.y, 960.0f, 1e-3f) << "logical y counts from the bottom";
  const platform::Vector2 centre = window->WindowToLogical({270.0f, 480.0f});
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
}
