/*
 * Advances the shared clocks once a frame; at time scale 0 only the scaled time stands still.
 */
#include "platform/core/Time.h"

namespace platform {

TimeState Time::state;

void Time::BeginFrame(float unscaledStep) {
  state.unscaledDeltaTime = unscaledStep;
  state.deltaTime = unscaledStep * state.timeScale;
  state.unscaledTime += unscaledStep;
  state.time += state.deltaTime;
  ++state.frameCount;
}

void Time::Reset() { state = TimeState{}; }

}  // namespace platform
