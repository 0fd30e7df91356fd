/*
 * Counts frames and scaled game time against a limit set once at construction.
 */
#include "platform/core/RunLimit.h"

#include <algorithm>
#include <cmath>

namespace platform {

RunLimit::RunLimit(std::optional<int64_t> frameCount, std::optional<double> seconds, float timeScale, float fixedStep)
    : speed(std::max(timeScale, 1e-6f)) {
  if (frameCount) frameLimit = *frameCount;
  if (!seconds) return;
  // One second at step 0.02 and speed 2 divides to slightly over 25, since 0.02 rounds down as a
  // float; subtracting 1e-6 keeps it at 25 frames, not 26.
  if (fixedStep > 0.0f) {
    // Whole frames, so the same command line always stops on the same frame.
    const auto bySeconds = static_cast<int64_t>(std::ceil(*seconds / (fixedStep * speed) - 1e-6));
    frameLimit = frameLimit < 0 ? bySeconds : std::min(frameLimit, bySeconds);
  } else {
    secondsLimit = seconds;
  }
}

void RunLimit::AddFrame(float step) {
  ++frames;
  played += static_cast<double>(step) * speed;
}

bool RunLimit::Reached() const {
  if (frameLimit >= 0 && frames >= frameLimit) return true;
  return secondsLimit && played >= *secondsLimit - 1e-9;
}

}  // namespace platform
