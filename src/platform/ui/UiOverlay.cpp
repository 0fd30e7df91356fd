/*
 * Hooks the UI into the renderer as two overlay passes, one for world canvases and one for screen
 * canvases. Both passes refill the same draw list and hand it to one painter, so each clears the
 * list before building. OnEnable adds the passes and OnDisable removes them.
 */
#include "platform/ui/UiOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/GlPainter.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

UiOverlay::UiOverlay() : painter(std::make_unique<GlPainter>()) { receivesUpdates = false; }

UiOverlay::~UiOverlay() = default;

UiOverlay& UiOverlay::Install() {
  if (UiOverlay* existing = FindObjectOfType<UiOverlay>(true)) return *existing;
  GameObject& host = GameObject::Create("UI Overlay");
  DontDestroyOnLoad(host);
  return host.AddComponent<UiOverlay>();
}

GlPainter& UiOverlay::PainterFor(const void* backend) {
  if (backend != paintedBackend) {
    // The old GL objects went with the previous backend's context, so the painter has to let go of
    // them. On the first call there is nothing to abandon.
    if (paintedBackend != nullptr) painter->Abandon();
    paintedBackend = backend;
  }
  return *painter;
}

void UiOverlay::OnEnable() {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  Renderer& renderer = engine->GetModule<Renderer>();
  worldPass = renderer.AddOverlayPass(*this, Renderer::OverlayStage::World, 0, [this, &renderer](const auto& context) {
    UiSystem* ui = UiSystem::Current();
    if (ui == nullptr || context.view == nullptr) return;
    // Camera and screen size go in before BuildDrawList, because the layout it runs uses both to
    // place world canvases. Without a view the pass draws nothing.
    ui->SetWorldCamera(context.view->viewProjection, context.view->cameraRotation);
    ui->SetScreenSize(context.pixelSize);
    list.Clear();
    ui->BuildDrawList(UiSystem::Stage::World, list);
    PainterFor(&renderer.Backend()).Paint(list, ui->atlas(), context.pixelSize);
  });
  screenPass =
      renderer.AddOverlayPass(*this, Renderer::OverlayStage::Screen, 0, [this, &renderer](const auto& context) {
        UiSystem* ui = UiSystem::Current();
        if (ui == nullptr) return;
        ui->SetScreenSize(context.pixelSize);
        list.Clear();
        ui->BuildDrawList(UiSystem::Stage::Screen, list);
        PainterFor(&renderer.Backend()).Paint(list, ui->atlas(), context.pixelSize);
      });
}

void UiOverlay::OnDisable() {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  // The passes capture `this`, so they must come off the renderer while the component still
  // exists. FindModule allows for a renderer that is already gone.
  if (Renderer* renderer = engine->FindModule<Renderer>()) {
    renderer->RemoveOverlayPass(worldPass);
    renderer->RemoveOverlayPass(screenPass);
  }
  worldPass = screenPass = 0;
}

}  // namespace platform::ui
