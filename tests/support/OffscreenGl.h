#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace testing_support {

// Gives the engine's renderer a real GL backend on SDL's offscreen driver.
// False (with the reason in `error`) where no GL 3.3 context can be made;
// callers skip then.
bool TryAttachOffscreenGl(platform::Engine& engine, std::string& error);

// The camera the GL tests look through: 45° down from (0, 10, -10), size 5.
platform::Camera& CreateTestCamera();

}  // namespace testing_support
