// Cost of a UI screen of 50 labels and 30 buttons (each a rounded image with a
// bold label), plus an emoji icon: laying out and building the draw lists
// alone, with every label changing each frame, painted on the CPU, and drawn
// on the GPU through the renderer's overlay (llvmpipe here). Counters: draw
// calls, vertices, heap allocations per frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include <fmt/format.h>

#include "AllocationCounter.h"
#include "BenchSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CpuPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiOverlay.h"
#include "platform/ui/UiSystem.h"

namespace {

using platform::ui::Text;
using platform::ui::UiFactory;
using platform::ui::UiSystem;

std::vector<Text*> BuildScreen() {
  platform::ui::Canvas& canvas = UiFactory::CreateCanvas("Screen");
  std::vector<Text*> labels;
  for (int i = 0; i < 30; ++i) {
    auto& b = UiFactory::CreateButton(canvas, "Button" + std::to_string(i), "Buy " + std::to_string(i * 25),
                                      {0.2f, 0.6f, 1.0f, 1.0f}, 24);
    b.GetComponent<platform::ui::RectTransform>()->Place(
        {0.0f, 0.0f}, {12.0f + float(i % 3) * 176.0f, 12.0f + float(i / 3) * 48.0f}, {168.0f, 42.0f});
  }
  for (int i = 0; i < 50; ++i) {
    Text& t = UiFactory::CreateText(canvas, "Label" + std::to_string(i), "Label " + std::to_string(i), 20,
                                    {0.1f, 0.1f, 0.1f, 1.0f});
    t.rectTransform().Place({0.0f, 0.0f}, {12.0f + float(i % 5) * 104.0f, 500.0f + float(i / 5) * 44.0f},
                            {100.0f, 40.0f});
    labels.push_back(&t);
  }
  UiFactory::CreateIcon(canvas, "Icon", "🦁", 64.0f).rectTransform().Place({1, 1}, {-40, -40}, {64, 64});
  return labels;
}

void Report(benchmark::State& state, const UiSystem& ui, int64_t allocationsBefore) {
  // Read before the counters below are added: adding them allocates too.
  const int64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["draw_calls"] = ui.stats().drawCalls;
  state.counters["vertices"] = ui.stats().vertices;
  state.counters["graphics"] = ui.stats().graphics;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// A steady screen: layout and draw lists, nothing rebuilt.
void BM_Ui_LayoutAndDrawList(benchmark::State& state) {
  platform::Engine engine;
  UiSystem& ui = engine.GetModule<UiSystem>();
  BuildScreen();
  platform::ui::DrawList list;
  ui.BuildDrawList(UiSystem::Stage::Screen, list);
  const int64_t before = bench::AllocationCount();
  for (auto _ : state) {
    list.Clear();
    ui.BuildDrawList(UiSystem::Stage::Screen, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  Report(state, ui, before);
}
BENCHMARK(BM_Ui_LayoutAndDrawList)->Unit(benchmark::kMicrosecond);

// Every label shows a new number each frame (its triangles are rebuilt).
void BM_Ui_LayoutAndDrawList_AllLabelsChanging(benchmark::State& state) {
  platform::Engine engine;
  UiSystem& ui = engine.GetModule<UiSystem>();
  std::vector<Text*> labels = BuildScreen();
  platform::ui::DrawList list;
  char buffer[32];
  int frame = 0;
  auto update = [&] {
    ++frame;
    for (size_t i = 0; i < labels.size(); ++i) {
      const auto n = fmt::format_to_n(buffer, sizeof buffer, "{}", (frame * 7 + int(i) * 13) % 100000);
      labels[i]->SetText(std::string_view(buffer, n.size));
    }
    list.Clear();
    ui.BuildDrawList(UiSystem::Stage::Screen, list);
  };
  // Warm up with the longest texts and every digit, so buffers have their final size.
  for (Text* label : labels) label->SetText("88888");
  list.Clear();
  ui.BuildDrawList(UiSystem::Stage::Screen, list);
  for (int i = 0; i < 20; ++i) update();
  const int64_t before = bench::AllocationCount();
  for (auto _ : state) {
    update();
    benchmark::DoNotOptimize(list.vertices.data());
  }
  Report(state, ui, before);
}
BENCHMARK(BM_Ui_LayoutAndDrawList_AllLabelsChanging)->Unit(benchmark::kMicrosecond);

// Layout, draw lists and painting in memory at 540×960.
void BM_Ui_CpuPaint(benchmark::State& state) {
  platform::Engine engine;
  UiSystem& ui = engine.GetModule<UiSystem>();
  BuildScreen();
  platform::ui::CpuPainter painter(540, 960);
  platform::ui::DrawList list;
  ui.BuildDrawList(UiSystem::Stage::Screen, list);
  const int64_t before = bench::AllocationCount();
  for (auto _ : state) {
    painter.Clear({0.9f, 0.9f, 0.9f, 1.0f});
    list.Clear();
    ui.BuildDrawList(UiSystem::Stage::Screen, list);
    painter.Paint(list, ui.atlas(), ui.ScreenSize());
  }
  Report(state, ui, before);
}
BENCHMARK(BM_Ui_CpuPaint)->Unit(benchmark::kMillisecond);

// A whole engine frame with the renderer drawing the (empty) scene and the UI
// overlay on the GPU, offscreen.
void BM_Ui_GpuFrame(benchmark::State& state) {
  platform::Engine engine;
  std::string error;
  platform::WindowOptions options;
  options.offscreen = true;
  options.hidden = true;
  options.vsync = false;
  options.fitDisplay = false;
  auto window = platform::Window::TryCreate(options, error);
  auto gpu = window ? platform::GlRenderBackend::TryCreate(std::move(window), {}, error) : nullptr;
  if (!gpu) {
    bench::Fail(state, "no GL context: " + error);
    return;
  }
  engine.GetModule<platform::Renderer>().SetBackend(std::move(gpu));
  auto& cameraObject = platform::GameObject::Create("Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<platform::Camera>();
  platform::ui::UiOverlay::Install();
  BuildScreen();
  engine.Step();
  const bool withUi = state.range(0) != 0;
  if (!withUi) platform::FindObjectOfType<platform::ui::Canvas>()->gameObject().SetActive(false);
  engine.Step();
  const int64_t before = bench::AllocationCount();
  for (auto _ : state) {
    engine.Step();
    glFinish();  // count the GPU's work, not just the queueing of it
  }
  Report(state, engine.GetModule<UiSystem>(), before);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Ui_GpuFrame)->Arg(0)->Arg(1)->ArgName("ui")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
