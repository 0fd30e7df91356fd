#pragma once

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

namespace platform {

class Window;

// Draws built frames. The GL backend renders into the window; the null
// backend (headless runs) draws nothing, and the renderer then skips building
// frames at all.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual bool DrawsPixels() const = 0;
  // Pixel size of the scene image this frame (the portrait view).
  virtual Vector2 TargetPixelSize() const = 0;
  virtual void BeginFrame(const RenderSettings& settings) = 0;
  virtual void DrawView(const RenderView& view, const RenderSettings& settings, RenderStats& stats) = 0;
  // Shows the frame (bars around the portrait view).
  virtual void EndFrame(const RenderSettings& settings) = 0;
  // The last frame's scene image.
  virtual bool TryReadPixels(Image& out) = 0;
  virtual Window* window() { return nullptr; }
};

class NullRenderBackend final : public RenderBackend {
 public:
  bool DrawsPixels() const override { return false; }
  Vector2 TargetPixelSize() const override { return {540.0f, 960.0f}; }
  void BeginFrame(const RenderSettings&) override {}
  void DrawView(const RenderView&, const RenderSettings&, RenderStats&) override {}
  void EndFrame(const RenderSettings&) override {}
  bool TryReadPixels(Image&) override { return false; }
};

}  // namespace platform
