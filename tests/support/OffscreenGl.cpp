#include "support/OffscreenGl.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace testing_support {

bool TryAttachOffscreenGl(platform::Engine& engine, std::string& error) {
  platform::WindowOptions options;
  options.offscreen = true;
  options.hidden = true;
  options.vsync = false;
  options.fitDisplay = false;
  auto window = platform::Window::TryCreate(options, error);
  if (!window) return false;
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

}  // namespace testing_support
