#pragma once

#include <cstdint>

namespace platform {

struct TimeState {
  double time = 0.0;
  double unscaledTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  int64_t frameCount = 0;
};

// Frame clock of the running engine. Scaled values follow timeScale; unscaled
// ones follow the wall clock (or the fixed step when headless).
class Time {
 public:
  static float time() { return static_cast<float>(state.time); }
  static float unscaledTime() { return static_cast<float>(state.unscaledTime); }
  // Full-precision clocks for timers, so long sessions keep exact waits.
  static double timeAsDouble() { return state.time; }
  static double unscaledTimeAsDouble() { return state.unscaledTime; }
  static float deltaTime() { return state.deltaTime; }
  static float unscaledDeltaTime() { return state.unscaledDeltaTime; }
  static float timeScale() { return state.timeScale; }
  static void SetTimeScale(float value) { state.timeScale = value < 0.0f ? 0.0f : value; }
  static int64_t frameCount() { return state.frameCount; }

  // Called once per frame by the engine with the unscaled step.
  static void BeginFrame(float unscaledStep);
  static void Reset();

 private:
  static TimeState state;
};

}  // namespace platform
