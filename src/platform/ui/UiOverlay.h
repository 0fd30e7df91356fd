#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/UiMesh.h"

namespace platform::ui {

class GlPainter;

// Draws the UI through the scene renderer: world-space labels right after the
// scene, seen through the main camera, then the screen-space canvases over
// everything. One per engine, on a persistent object; does nothing while the
// renderer draws no pixels (headless).
class UiOverlay final : public Component {
 public:
  UiOverlay();
  ~UiOverlay() override;

  // The overlay of the running engine, created on first call.
  static UiOverlay& Install();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The painter's GL objects belong to the backend's context: a new backend
  // means a fresh painter.
  GlPainter& PainterFor(const void* backend);

  std::unique_ptr<GlPainter> painter;
  const void* paintedBackend = nullptr;
  DrawList list;
  uint32_t worldPass = 0;
  uint32_t screenPass = 0;
};

}  // namespace platform::ui
