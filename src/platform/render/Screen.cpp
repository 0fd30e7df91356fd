/*
 * Reports the drawable size and stores what the game asks for. The size is fetched from the
 * renderer's window on each call, so it follows a resize.
 */
#include "platform/render/Screen.h"

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace platform {

namespace {
constexpr int HeadlessWidth = 540;
constexpr int HeadlessHeight = 960;
}  // namespace

Screen::Screen(Engine& engine) : engine(engine) {}

int Screen::width() const {
  // Without a renderer or a window, the fixed portrait size is the answer.
  Renderer* renderer = engine.FindModule<Renderer>();
  Window* window = renderer != nullptr ? renderer->window() : nullptr;
  if (window == nullptr) return HeadlessWidth;
  int w = 0;
  int h = 0;
  window->DrawableSize(w, h);
  return w;
}

int Screen::height() const {
  Renderer* renderer = engine.FindModule<Renderer>();
  Window* window = renderer != nullptr ? renderer->window() : nullptr;
  if (window == nullptr) return HeadlessHeight;
  int w = 0;
  int h = 0;
  window->DrawableSize(w, h);
  return h;
}

// Only records the request; width() and height() do not change.
void Screen::SetResolution(int width, int height, bool fullScreen) {
  resolutionWidth = width;
  resolutionHeight = height;
  fullScreenRequested = fullScreen;
}

}  // namespace platform
