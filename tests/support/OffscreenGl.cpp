/*
 * Lets tests draw real frames without a visible window. A picture attaches the GL backend, renders
 * the current frame, reads it back, and puts a null backend in place again; the sampling helper
 * then tells a drawn frame from a flat one.
 */
#include "support/OffscreenGl.h"

#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/UiOverlay.h"

namespace testing_support {

bool TryAttachOffscreenGl(platform::Engine& engine, std::string& error) {
  platform::WindowOptions options;
  options.offscreen = true;
  options.hidden = true;
  options.vsync = false;
  options.fitDisplay = false;
  auto window = platform::Window::TryCreate(options, error);
  if (!window) return false;
  // The backend takes ownership of the window, so the window goes away with it, even if the
  // creation fails.
  auto gpu = platform::GlRenderBackend::TryCreate(std::move(window), {}, error);
  if (!gpu) return false;
  engine.GetModule<platform::Renderer>().SetBackend(std::move(gpu));
  return true;
}

platform::Camera& CreateTestCamera() {
  platform::GameObject& o = platform::GameObject::Create("Camera");
  o.SetTag("MainCamera");
  o.transform().SetPosition({0.0f, 10.0f, -10.0f});
  o.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
  auto& camera = o.AddComponent<platform::Camera>();
  camera.orthographicSize = 5.0f;
  camera.backgroundColor = platform::Hex(0x204060);
  return camera;
}


SessionPicture TakeSessionPicture(platform::Engine& engine, const std::string& path) {
  SessionPicture picture;
  picture.glAvailable = TryAttachOffscreenGl(engine, picture.error);
  if (!picture.glAvailable) return picture;
  platform::ui::UiOverlay::Install();
  platform::Renderer& renderer = engine.GetModule<platform::Renderer>();
  renderer.RenderNow();
  // A read-back that succeeds with an image of zero width still counts as not drawn.
  picture.drawn = renderer.Backend().TryReadPixels(picture.image) && picture.image.width > 0;
  if (!picture.drawn) picture.error = "the frame could not be read back";
  if (picture.drawn && !path.empty()) picture.saved = renderer.TrySaveScreenshot(path, picture.error);
  // Reached whether or not the drawing and saving worked; the early return above has no backend to
  // undo.
  renderer.SetBackend(std::make_unique<platform::NullRenderBackend>());
  return picture;
}

int SamplesUnlikeTheCorner(const platform::Image& image) {
  if (image.width <= 0 || image.height <= 0) return 0;
  const platform::Color corner = image.At(0, 0);
  int differing = 0;
  for (int y = 0; y < image.height; y += 16) {
    for (int x = 0; x < image.width; x += 16) {
      const platform::Color c = image.At(x, y);
      // The three colour differences are summed and alpha is ignored: 0.05 in red plus 0.06 in
      // green counts, 0.05 in red alone does not. A 640 by 480 image gives 40 by 30 samples, the
      // corner itself among them.
      if (std::abs(c.r - corner.r) + std::abs(c.g - corner.g) + std::abs(c.b - corner.b) > 0.1f) ++differing;
    }
  }
  return differing;
}

}  // namespace testing_support
