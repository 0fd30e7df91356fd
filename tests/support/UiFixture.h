#pragma once

#include <memory>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CpuPainter.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "support/HeadlessEngine.h"

namespace testing_support {

// A headless engine with the UI on a 540×960 screen, a CPU painter to read
// pixels back, and helpers to press things.
class UiFixture : public HeadlessEngine {
 protected:
  UiFixture();

  platform::ui::Canvas& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
    return platform::ui::UiFactory::CreateCanvas(std::move(name), sortingOrder);
  }
  void SetScreen(float width, float height) { ui.SetScreenSize({width, height}); }

  // Paints the UI as it stands now onto a transparent image of the screen size.
  const platform::ui::CpuPainter& Paint();
  // Pixels in [x0, x1) × [y0, y1) (screen pixels, origin bottom-left) whose
  // alpha is above `minAlpha`.
  int CountInk(int x0, int y0, int x1, int y1, float minAlpha = 0.5f) const;
  platform::Color ColorAt(int x, int y) const { return painter->ColorAt(x, y); }

  // Presses by name through the UI, then steps a frame; false if not reachable.
  bool Click(std::string_view name);
  // A press and release at a screen point, then a frame.
  void Tap(const platform::Vector2& screen, int pointerId = 1);
  // Press at `from`, drag to `to` in `steps` frames, release.
  void Swipe(const platform::Vector2& from, const platform::Vector2& to, int steps = 5, int pointerId = 1);

  platform::ui::UiSystem& ui;
  platform::Input& input;
  std::unique_ptr<platform::ui::CpuPainter> painter;
  platform::ui::DrawList drawList;
};

}  // namespace testing_support
