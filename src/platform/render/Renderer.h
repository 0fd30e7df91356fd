#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSettings.h"

namespace platform {

class BlobShadow;
class Camera;
class Component;
class DirectionalLight;
class MeshRenderer;
class ParticleSystem;

// Draws the scene in the render phase of every frame: one view per enabled
// camera, opaque batches, blob shadows, blended surfaces, particles, then the
// overlay passes (world-space labels, the UI canvas). Without a backend that
// draws pixels (headless) it does nothing per frame.
class Renderer : public EngineModule {
 public:
  enum class OverlayStage { World, Screen };
  struct OverlayContext {
    OverlayStage stage;
    const RenderView* view;  // the main camera's view (World stage), else nullptr
    Vector2 pixelSize;       // of the scene image
    Vector2 logicalSize;     // the portrait screen in logical pixels
  };
  using OverlayPass = std::function<void(const OverlayContext&)>;

  explicit Renderer(Engine& engine);
  ~Renderer() override;

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& Backend() { return *backend; }
  bool DrawsPixels() const { return backend->DrawsPixels(); }
  Window* window() { return backend->window(); }

  RenderSettings& Settings() { return settings; }
  const RenderStats& Stats() const { return stats; }
  const RenderFrame& Frame() const { return frame; }
  // Processor time the drawing thread has spent drawing frames so far (a
  // software GL driver spends most of a windowed start-up here), and frames drawn.
  double DrawSeconds() const { return drawSeconds; }
  int64_t FramesDrawn() const { return framesDrawn; }

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(BlobShadow& shadow);
  void Remove(BlobShadow& shadow);
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  void Add(DirectionalLight& light);
  void Remove(DirectionalLight& light);
  size_t MeshRendererCount() const { return meshRenderers.size(); }

  // Builds this frame's views from the scene as it stands (culling and
  // batching included); needs no GPU.
  void BuildFrame();
  // Builds and draws at once, e.g. the final frame of a headless run (the
  // cameras stay where the last frame put them).
  void RenderNow();
  // Off: frames are drawn only through RenderNow, for runs that look at a
  // few chosen frames (picture tests) on a slow software GL.
  void SetDrawsEveryFrame(bool value) { drawsEveryFrame = value; }
  // Writes the last drawn frame as a PNG.
  bool TrySaveScreenshot(const std::string& path, std::string& error);

  // `pass` runs every drawn frame at `stage` (lower `order` first) until
  // `owner` is destroyed or the pass is removed.
  uint32_t AddOverlayPass(Component& owner, OverlayStage stage, int order, OverlayPass pass);
  void RemoveOverlayPass(uint32_t id);

 private:
  struct Overlay {
    uint32_t id;
    OverlayStage stage;
    int order;
    Ref<Component> owner;
    uint32_t lifetimeHandle;
    OverlayPass pass;
  };
  void OnRenderPhase();
  void Draw();
  void DrawNow();
  void BuildView(const Camera& camera, RenderView& view);
  void RunOverlays(OverlayStage stage, const RenderView* view);
  template <class T>
  static void AddIndexed(std::vector<T*>& list, T& item);
  template <class T>
  static void RemoveIndexed(std::vector<T*>& list, T& item);

  Engine& engine;
  Engine::HookId hook = 0;
  std::unique_ptr<RenderBackend> backend;
  RenderSettings settings;
  RenderFrame frame;
  RenderStats stats;
  double drawSeconds = 0.0;
  int64_t framesDrawn = 0;
  std::vector<MeshRenderer*> meshRenderers;
  std::vector<BlobShadow*> shadows;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<DirectionalLight*> lights;
  std::vector<Camera*> cameraScratch;
  std::vector<Overlay> overlays;
  uint32_t nextOverlayId = 1;
  int overlayRunning = 0;
  size_t mainViewIndex = 0;
  bool hasMainView = false;
  bool drawsEveryFrame = true;
};

}  // namespace platform
