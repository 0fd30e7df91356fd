#pragma once

#include "platform/core/Engine.h"

namespace platform {

// What the game asks of the display: a frame rate to hold and a resolution.
// The main loop waits out frames that finish early (when the display does not
// pace them); the requested resolution is the size the game wants to render
// at. Headless runs report the portrait screen of 540×960.
class Screen : public EngineModule {
 public:
  explicit Screen(Engine& engine);

  // Frames per second the loop holds; 0 or less: as fast as the display allows.
  int targetFrameRate() const { return frameRate; }
  void SetTargetFrameRate(int value) { frameRate = value; }

  // The size of the window's drawable area in pixels (540×960 without one).
  int width() const;
  int height() const;

  // The resolution the game asks for. A desktop window keeps the size the
  // player gave it; the request is kept for the renderer and for tests.
  void SetResolution(int width, int height, bool fullScreen);
  int requestedWidth() const { return resolutionWidth; }
  int requestedHeight() const { return resolutionHeight; }
  bool requestedFullScreen() const { return fullScreenRequested; }

 private:
  Engine& engine;
  int frameRate = 0;
  int resolutionWidth = 0;
  int resolutionHeight = 0;
  bool fullScreenRequested = false;
};

}  // namespace platform
