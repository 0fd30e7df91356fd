#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// RGBA8 pixels with the bottom row first, as the GPU reads them, so (x, y)
// matches Camera screen points.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Color At(int x, int y) const;
  // Writes a PNG with the top row first; false and `error` on failure.
  bool TryWritePng(const std::string& path, std::string& error) const;
};

}  // namespace platform
