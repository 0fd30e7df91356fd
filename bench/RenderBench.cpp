// Frame cost of the renderer for a zone-sized scene of 200 primitives:
// build (cull + batch) alone, and the whole frame drawn offscreen on the GPU
// (llvmpipe here). Counters: draw calls and triangles per frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "BenchSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {

using platform::PrimitiveShape;
using platform::Vector3;

// Needs a live Engine, which both benchmarks create first. The ground and the 199 props carry one
// MeshRenderer each, which makes the 200 primitives; the blob shadows are not part of that count.
void BuildScene() {
  auto& cameraObject = platform::GameObject::Create("Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0.0f, 20.0f, -20.0f});
  cameraObject.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
  cameraObject.AddComponent<platform::Camera>().orthographicSize = 10.0f;

  auto& ground = platform::GameObject::Create("Ground");
  ground.AddComponent<platform::MeshRenderer>(PrimitiveShape::Plane(40.0f, 40.0f), platform::Hex(0x9ccf6e));
  // The props take these eight shapes in turn, so a shape repeats every eighth prop and there is
  // repeated geometry for the batching to work on.
  const PrimitiveShape shapes[] = {
      PrimitiveShape::Box(Vector3(0.6f)),    PrimitiveShape::RoundedBox(Vector3(0.7f, 0.4f, 0.5f), 0.1f),
      PrimitiveShape::Cylinder(0.25f, 0.8f), PrimitiveShape::Sphere(0.35f),
      PrimitiveShape::Capsule(0.2f, 0.9f),   PrimitiveShape::Cone(0.3f, 0.7f),
      PrimitiveShape::Torus(0.3f, 0.08f),    PrimitiveShape::Sphere(0.4f, 9, 6).Faceted()};
  for (int i = 0; i < 199; ++i) {
    auto& prop = platform::GameObject::Create("Prop");
    // Ten columns by twenty rows, the last row one short. For i = 57 the column is 7 and the row
    // 5, which gives x = 2.5 and z = -6.0.
    prop.transform().SetPosition({float(i % 10) - 4.5f, 0.4f, float(i / 10) * 1.2f - 12.0f});
    prop.transform().SetEulerAngles({0.0f, float(i * 37 % 360), 0.0f});
    // Shape repeats after 8 and colour after 6, so the pairs repeat after 24 props. The largest
    // multiplier, 6, gives 0xC12180, which still fits in 24 bits.
    prop.AddComponent<platform::MeshRenderer>(shapes[i % 8], platform::Hex(0x203040u * (1u + i % 6)));
    if (i % 4 == 0) prop.AddComponent<platform::BlobShadow>(0.4f, 0.5f);
  }
}

void BM_BuildFrame200(benchmark::State& state) {
  platform::Engine engine;
  BuildScene();
  // One whole frame runs untimed, so the work of the first frame stays out of the loop, which then
  // repeats BuildFrame alone on an unchanged scene.
  engine.Step();
  auto& renderer = engine.GetModule<platform::Renderer>();
  for (auto _ : state) {
    renderer.BuildFrame();
    benchmark::DoNotOptimize(renderer.Frame().views[0].visibleRenderers);
  }
  int batches = 0;
  // Batches without instances may stay in the list, so only those that hold something are counted.
  for (const auto& b : renderer.Frame().views[0].batches) batches += b.instances.empty() ? 0 : 1;
  state.counters["batches"] = batches;
  state.counters["visible"] = renderer.Frame().views[0].visibleRenderers;
}
BENCHMARK(BM_BuildFrame200)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame200(benchmark::State& state) {
  platform::Engine engine;
  std::string error;
  platform::WindowOptions options;
  options.offscreen = true;
  options.hidden = true;
  options.vsync = false;
  auto window = platform::Window::TryCreate(options, error);
  // The backend takes over the window. Without a window the second call is skipped, so the error
  // text still tells why the window failed.
  auto gpu = window ? platform::GlRenderBackend::TryCreate(std::move(window), {static_cast<int>(state.range(0))}, error)
                    : nullptr;
  if (!gpu) {
    bench::Fail(state, "no GL context: " + error);
    return;
  }
  auto& renderer = engine.GetModule<platform::Renderer>();
  renderer.SetBackend(std::move(gpu));
  BuildScene();
  engine.Step();
  for (auto _ : state) {
    engine.Step();
    glFinish();  // count the GPU's work, not just the queueing of it
  }
  state.counters["draw_calls"] = renderer.Stats().drawCalls;
  state.counters["triangles"] = renderer.Stats().triangles;
  // kIsRate divides the number of frames by the elapsed time. UseRealTime below makes that wall
  // time, which includes the wait in glFinish.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawFrame200)->Arg(4)->Arg(0)->ArgName("msaa")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
