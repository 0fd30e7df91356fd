#include "app/Application.h"

#include <atomic>
#include <cmath>
#include <csignal>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }
}  // namespace

int Application::Run() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  platform::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  platform::Engine engine(engineOptions);
  platform::Time::SetTimeScale(options.speed);

  // Until a window exists every run uses the fixed step.
  if (!options.headless) platform::Log::Info("no window yet: running headless");

  int64_t frameLimit = -1;
  if (options.frames) frameLimit = *options.frames;
  if (options.seconds) {
    const float step = engineOptions.fixedStep * std::max(options.speed, 1e-6f);
    const auto bySeconds = static_cast<int64_t>(std::ceil(*options.seconds / step - 1e-6));
    frameLimit = frameLimit < 0 ? bySeconds : std::min(frameLimit, bySeconds);
  }

  for (int64_t frame = 0; (frameLimit < 0 || frame < frameLimit) && !interrupted; ++frame) engine.Step();

  engine.SendApplicationQuit();
  return 0;
}
