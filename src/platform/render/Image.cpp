/*
 * Reads single pixels of an RGBA8 buffer as 0 to 1 floats, with transparent black outside the
 * bounds, and writes the buffer as a PNG.
 */
#include "platform/render/Image.h"

#include <stb_image_write.h>

namespace platform {

Color Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool Image::TryWritePng(const std::string& path, std::string& error) const {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    error = "no pixels to write";
    return false;
  }
  // The rows are stored bottom first, so stb must flip them; the switch is global and is turned
  // off again.
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
  stbi_flip_vertically_on_write(0);
  if (ok == 0) {
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace platform
