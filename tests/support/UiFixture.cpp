/*
 * Drives the UI without a window: simulated pointer input goes in, frames are stepped, and the
 * result is painted into memory for tests to read. Pixel queries see the image of the last Paint()
 * call, so paint again after any change.
 */
#include "support/UiFixture.h"

namespace testing_support {

UiFixture::UiFixture() : ui(engine->GetModule<platform::ui::UiSystem>()), input(engine->GetModule<platform::Input>()) {
  ui.SetScreenSize({540.0f, 960.0f});
}

const platform::ui::CpuPainter& UiFixture::Paint() {
  const platform::Vector2 size = ui.ScreenSize();
  painter = std::make_unique<platform::ui::CpuPainter>(static_cast<int>(size.x), static_cast<int>(size.y));
  painter->Clear({0.0f, 0.0f, 0.0f, 0.0f});
  drawList.Clear();
  // World canvases are added before screen canvases, so the screen stage is painted over them.
  ui.BuildDrawList(platform::ui::UiSystem::Stage::World, drawList);
  ui.BuildDrawList(platform::ui::UiSystem::Stage::Screen, drawList, false);
  painter->Paint(drawList, ui.atlas(), size);
  return *painter;
}

int UiFixture::CountInk(int x0, int y0, int x1, int y1, float minAlpha) const {
  int count = 0;
  // The upper bounds are excluded: (0, 0) to (10, 2) covers 20 pixels. Paint() must have run, as
  // the painter is made there.
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) count += painter->ColorAt(x, y).a > minAlpha ? 1 : 0;
  }
  return count;
}

bool UiFixture::Click(std::string_view name) {
  const bool reached = ui.TryClick(name);
  Step();
  return reached;
}

void UiFixture::Tap(const platform::Vector2& screen, int pointerId) {
  input.SimulatePointerDown(pointerId, screen);
  // Press and release both arrive before the same frame is stepped.
  input.SimulatePointerUp(pointerId, screen);
  Step();
}

void UiFixture::Swipe(const platform::Vector2& from, const platform::Vector2& to, int steps, int pointerId) {
  input.SimulatePointerDown(pointerId, from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    // With 5 steps from x 0 to x 100 the moves go to 20, 40, 60, 80 and 100. With the press and
    // release frames that makes 7 frames.
    input.SimulatePointerMove(pointerId, from + (to - from) * (float(i) / float(steps)));
    Step();
  }
  input.SimulatePointerUp(pointerId, to);
  Step();
}

}  // namespace testing_support
