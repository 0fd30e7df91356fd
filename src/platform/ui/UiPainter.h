#pragma once

#include "platform/core/Math.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiMesh.h"

namespace platform::ui {

// Draws the UI's triangles onto a target image: the GL painter onto the
// window's frame, the CPU painter into memory (tests, machines without GL).
// Vertex colours and atlas texels are premultiplied; blending is
// "source + destination × (1 − source alpha)".
class UiPainter {
 public:
  virtual ~UiPainter() = default;
  // `targetSize` in pixels; positions in the list are pixels of it, origin
  // bottom-left. The painter uploads atlas pages it has not seen and marks
  // them clean.
  virtual void Paint(const DrawList& list, UiAtlas& atlas, const Vector2& targetSize) = 0;
};

}  // namespace platform::ui
