#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/UiPainter.h"

namespace platform::ui {

// Paints draw lists into memory: premultiplied RGBA8, bottom row first, with
// bilinear texture filtering and the same blending as the GL painter. Used by
// tests to read pixels back, and wherever there is no GPU.
class CpuPainter final : public UiPainter {
 public:
  CpuPainter(int width, int height);

  int width() const { return w; }
  int height() const { return h; }
  void Clear(const Color& color);
  void Paint(const DrawList& list, UiAtlas& atlas, const Vector2& targetSize) override;

  // Pixel (x, y) with the origin at the bottom-left, as straight-alpha colour.
  Color ColorAt(int x, int y) const;
  PackedColor PremultipliedAt(int x, int y) const;
  const std::vector<uint8_t>& Pixels() const { return pixels; }
  bool TryWritePng(const std::string& path, std::string& error) const;

 private:
  void FillTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const UiAtlas& atlas, int page,
                    int x0, int y0, int x1, int y1);

  int w;
  int h;
  std::vector<uint8_t> pixels;
};

}  // namespace platform::ui
