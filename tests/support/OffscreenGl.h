#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"

namespace testing_support {

// Gives the engine's renderer a real GL backend on SDL's offscreen driver.
// False (with the reason in `error`) where no GL 3.3 context can be made;
// callers skip then.
bool TryAttachOffscreenGl(platform::Engine& engine, std::string& error);

// One picture of a running session: attaches offscreen GL and the UI overlay,
// draws the frame as it stands into `image`, writes it to `path` (when not
// empty), then gives the renderer back its null backend, so the game runs
// without a GPU between pictures. Where no GL can be made `glAvailable` is
// false (callers skip); `error` says what went wrong.
struct SessionPicture {
  bool glAvailable = false;
  bool drawn = false;
  bool saved = false;
  platform::Image image;
  std::string error;
};
SessionPicture TakeSessionPicture(platform::Engine& engine, const std::string& path);

// How many of the pixels sampled every 16 differ from the top-left corner:
// a frame that is more than one flat colour has many.
int SamplesUnlikeTheCorner(const platform::Image& image);

// The camera the GL tests look through: 45° down from (0, 10, -10), size 5.
platform::Camera& CreateTestCamera();

}  // namespace testing_support
