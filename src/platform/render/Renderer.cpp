/*
 * Turns the registered scene objects into a RenderFrame and hands it to the backend. The render
 * hook or RenderNow leads to Draw, which times DrawNow; that builds one view per camera, draws the
 * views in camera order and runs the overlay passes between and after them. Components add and
 * remove themselves through raw pointers, so each must be removed before it dies. The frame's
 * views and batches are kept from one frame to the next to save allocations, so BuildView has to
 * reset them before filling them.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <ctime>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraSystem.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Window.h"

namespace platform {

namespace {
// Batches unused this long free their slot (and their mesh reference).
constexpr int MaxIdleFrames = 300;
}  // namespace

Renderer::Renderer(Engine& owner) : engine(owner), backend(std::make_unique<NullRenderBackend>()) {
  // Cameras move first in the render phase, so the frame shows where they went.
  engine.GetModule<CameraSystem>();
  hook = engine.AddHook(Engine::Phase::Render, [this] { OnRenderPhase(); });
}

// The hook's lambda holds `this`, so it must not outlive the renderer.
Renderer::~Renderer() { engine.RemoveHook(hook); }

// Null selects the null backend, so `backend` is never empty and the other methods use it without
// a check.
void Renderer::SetBackend(std::unique_ptr<RenderBackend> value) {
  backend = value ? std::move(value) : std::make_unique<NullRenderBackend>();
}

// The item stores its own slot in the list, which makes adding and removing constant-time. A
// negative index means "not in the list", so adding twice does nothing.
template <class T>
void Renderer::AddIndexed(std::vector<T*>& list, T& item) {
  if (item.registryIndex >= 0) return;
  item.registryIndex = static_cast<int>(list.size());
  list.push_back(&item);
}

template <class T>
void Renderer::RemoveIndexed(std::vector<T*>& list, T& item) {
  if (item.registryIndex < 0) return;
  const size_t i = static_cast<size_t>(item.registryIndex);
  // The last item fills the gap and learns its new slot: removing slot 1 of [A, B, C] leaves [A,
  // C], with C at 1. List order is therefore not stable. The removed item's index is cleared last,
  // because when it is itself the last item, the line after this one writes to it.
  list[i] = list.back();
  list[i]->registryIndex = static_cast<int>(i);
  list.pop_back();
  item.registryIndex = -1;
}

void Renderer::Add(MeshRenderer& r) { AddIndexed(meshRenderers, r); }
void Renderer::Remove(MeshRenderer& r) { RemoveIndexed(meshRenderers, r); }
void Renderer::Add(BlobShadow& s) { AddIndexed(shadows, s); }
void Renderer::Remove(BlobShadow& s) { RemoveIndexed(shadows, s); }
void Renderer::Add(ParticleSystem& p) { AddIndexed(particleSystems, p); }
void Renderer::Remove(ParticleSystem& p) { RemoveIndexed(particleSystems, p); }
// Lights are kept in the order they were added, since BuildFrame takes the first one; a swap with
// the last, as above, would change which light wins.
void Renderer::Add(DirectionalLight& l) {
  if (std::find(lights.begin(), lights.end(), &l) == lights.end()) lights.push_back(&l);
}
void Renderer::Remove(DirectionalLight& l) { std::erase(lights, &l); }

void Renderer::OnRenderPhase() {
  if (!drawsEveryFrame || !backend->DrawsPixels()) return;
  // Nobody sees a hidden or minimised window; an offscreen one is drawn to be read back.
  if (const Window* shown = window(); shown != nullptr && !shown->IsOffscreen() && shown->IsHidden()) return;
  Draw();
}

// Skips the checks of OnRenderPhase, so it draws even when per-frame drawing is off or the window
// is hidden.
void Renderer::RenderNow() { Draw(); }

namespace {
// Processor time of the calling thread, so time spent blocked is not counted. 2 s and 500,000,000
// ns give 2.5.
double RendererThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

void Renderer::Draw() {
  const double start = RendererThreadSeconds();
  DrawNow();
  drawSeconds += RendererThreadSeconds() - start;
  ++framesDrawn;
}

void Renderer::DrawNow() {
  BuildFrame();
  // Cleared once per frame, not per view, so the counts of all cameras can add up.
  stats = {};
  backend->BeginFrame(frame.settings);
  for (size_t i = 0; i < frame.viewCount; ++i) {
    backend->DrawView(frame.views[i], frame.settings, stats);
    // World passes run straight after the main camera's view, before the views of later cameras.
    // Without a main view they do not run at all, while the Screen passes below still do.
    if (hasMainView && i == mainViewIndex) RunOverlays(OverlayStage::World, &frame.views[i]);
  }
  RunOverlays(OverlayStage::Screen, nullptr);
  backend->EndFrame(frame.settings);
}

void Renderer::BuildFrame() {
  // Works on a copy, so a light's values never reach `settings` and the base light returns once
  // the last light is removed.
  frame.settings = settings;
  for (const DirectionalLight* light : lights) {
    frame.settings.lightDirection = light->Direction();
    frame.settings.lightColor = light->color;
    frame.settings.lightIntensity = light->intensity;
    break;
  }
  CameraSystem& cameras = engine.GetModule<CameraSystem>();
  cameras.CamerasInOrder(cameraScratch);
  const Camera* mainCamera = cameras.MainCamera();
  hasMainView = false;
  // The vector only grows. With fewer cameras than before, the slots past viewCount hold old
  // views, so readers must stop at viewCount.
  if (frame.views.size() < cameraScratch.size()) frame.views.resize(cameraScratch.size());
  frame.viewCount = cameraScratch.size();
  for (size_t i = 0; i < cameraScratch.size(); ++i) {
    BuildView(*cameraScratch[i], frame.views[i]);
    if (cameraScratch[i] == mainCamera) {
      mainViewIndex = i;
      hasMainView = true;
    }
  }
}

void Renderer::BuildView(const Camera& camera, RenderView& view) {
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.viewProjection = view.projection * view.view;
  view.cameraPosition = camera.transform().position();
  view.cameraRotation = camera.transform().rotation();
  view.clearFlags = camera.clearFlags;
  view.background = camera.backgroundColor;
  view.transparent.clear();
  view.shadows.clear();
  view.particles.clear();
  view.visibleRenderers = 0;
  view.culledRenderers = 0;
  // Empties the batches but keeps them and their capacity for the same meshes in this frame.
  for (MeshBatch& b : view.batches) b.instances.clear();

  const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
  const Vector3 forward = view.cameraRotation * math::Forward;

  for (const MeshRenderer* r : meshRenderers) {
    const Mesh* mesh = r->mesh().get();
    if (mesh == nullptr || !camera.SeesLayer(r->gameObject().layer())) continue;
    const Matrix4 model = r->ModelMatrix();
    const Vector3 centre = Vector3(model * Vector4(mesh->LocalBounds().center(), 1.0f));
    // The longest model axis scales the bounding sphere: a radius of 0.5 under a scale of (1, 3,
    // 2) is tested as 1.5.
    const float scale =
        std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    if (!frustum.Intersects(BoundingSphere{centre, mesh->BoundingRadius() * scale})) {
      ++view.culledRenderers;
      continue;
    }
    ++view.visibleRenderers;
    const Material& m = r->material;
    if (m.IsTransparent()) {
      // Depth is the distance along the camera's forward direction, measured to the centre of the
      // bounds.
      view.transparent.push_back({mesh, m.unlit, glm::dot(centre - view.cameraPosition, forward), {model, m.color}});
      continue;
    }
    // The lowest bit holds the lighting mode, so one mesh can have two batches: id 5 gives key 10
    // when lit and 11 when unlit. The rebuild below must form the key in the same way.
    const uint64_t key = (static_cast<uint64_t>(mesh->Id()) << 1) | (m.unlit ? 1u : 0u);
    auto [it, inserted] = view.batchIndex.try_emplace(key, view.batches.size());
    if (inserted) {
      MeshBatch batch;
      batch.mesh = r->mesh();
      batch.unlit = m.unlit;
      view.batches.push_back(std::move(batch));
    }
    view.batches[it->second].instances.push_back({model, m.color});
  }

  // Forget batches nobody drew for a while, so removed meshes can be freed.
  bool pruned = false;
  for (MeshBatch& b : view.batches) {
    // Any instance resets the count; a batch goes on its 301st empty frame in a row.
    b.idleFrames = b.instances.empty() ? b.idleFrames + 1 : 0;
    pruned = pruned || b.idleFrames > MaxIdleFrames;
  }
  if (pruned) {
    std::erase_if(view.batches, [](const MeshBatch& b) { return b.idleFrames > MaxIdleFrames; });
    // Erasing shifts the later batches, so every stored slot number has to be worked out again.
    view.batchIndex.clear();
    for (size_t i = 0; i < view.batches.size(); ++i) {
      view.batchIndex[(static_cast<uint64_t>(view.batches[i].mesh->Id()) << 1) | (view.batches[i].unlit ? 1u : 0u)] = i;
    }
  }
  // Farthest first, so nearer surfaces blend over those behind them: depths 2, 7, 4 are drawn as
  // 7, 4, 2.
  std::sort(view.transparent.begin(), view.transparent.end(),
            [](const TransparentItem& a, const TransparentItem& b) { return a.depth > b.depth; });

  for (const BlobShadow* s : shadows) {
    if (!camera.SeesLayer(s->gameObject().layer())) continue;
    ShadowInstance shadow;
    // A false result means there is no shadow to draw, and the values are not used.
    if (!s->Evaluate(shadow.position, shadow.radius, shadow.strength)) continue;
    if (!frustum.Intersects(BoundingSphere{shadow.position, shadow.radius})) continue;
    view.shadows.push_back(shadow);
  }

  for (const ParticleSystem* p : particleSystems) {
    if (!camera.SeesLayer(p->gameObject().layer())) continue;
    const float disc = p->quad == ParticleSystem::QuadShape::Disc ? 1.0f : 0.0f;
    // Particles are filtered by layer only, with no frustum test.
    for (const ParticleSystem::Particle& particle : p->Particles()) {
      view.particles.push_back(
          {particle.position, p->SizeOf(particle), p->ColorOf(particle), glm::radians(particle.rotation), disc});
    }
  }
}

bool Renderer::TrySaveScreenshot(const std::string& path, std::string& error) {
  Image image;
  if (!backend->TryReadPixels(image)) {
    error = "nothing was drawn: no GPU renderer is running";
    return false;
  }
  return image.TryWritePng(path, error);
}

uint32_t Renderer::AddOverlayPass(Component& owner, OverlayStage stage, int order, OverlayPass pass) {
  const uint32_t id = nextOverlayId++;
  Engine* e = &engine;
  // Captures the engine and the id rather than `this`, so an owner that outlives the renderer
  // finds no module instead of calling a dead one.
  const uint32_t handle = owner.GetLifetime().Add([e, id] {
    if (Renderer* r = e->FindModule<Renderer>()) r->RemoveOverlayPass(id);
  });
  Overlay overlay{id, stage, order, Ref<Component>(owner), handle, std::move(pass)};
  // upper_bound puts a pass after those of equal order, so ties run in the order they were added:
  // a new 10 in [0, 10, 20] lands at index 2.
  auto at = std::upper_bound(overlays.begin(), overlays.end(), order,
                             [](int o, const Overlay& other) { return o < other.order; });
  overlays.insert(at, std::move(overlay));
  return id;
}

void Renderer::RemoveOverlayPass(uint32_t id) {
  for (Overlay& o : overlays) {
    if (o.id != id) continue;
    // Takes back the callback left with the owner, unless the owner's lifetime has ended, as it
    // may have when that very callback led here.
    if (Component* owner = o.owner.Get(); owner != nullptr && !owner->GetLifetime().Ended()) {
      owner->GetLifetime().Remove(o.lifetimeHandle);
    }
    o.pass = nullptr;
  }
  // While passes run, an entry is only blanked, so the indices in RunOverlays do not shift; the
  // outermost run erases it afterwards.
  if (overlayRunning == 0) std::erase_if(overlays, [](const Overlay& o) { return !o.pass; });
}

void Renderer::RunOverlays(OverlayStage stage, const RenderView* view) {
  const Vector2 logical = engine.GetModule<CameraSystem>().TargetSize();
  const OverlayContext context{stage, view, backend->TargetPixelSize(), logical};
  ++overlayRunning;
  for (size_t i = 0; i < overlays.size(); ++i) {
    if (overlays[i].stage == stage && overlays[i].pass && overlays[i].owner.Get() != nullptr) overlays[i].pass(context);
  }
  --overlayRunning;
  if (overlayRunning == 0) std::erase_if(overlays, [](const Overlay& o) { return !o.pass; });
}

}  // namespace platform
