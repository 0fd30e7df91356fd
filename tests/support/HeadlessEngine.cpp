#include "support/HeadlessEngine.h"

#include <cmath>

#include "platform/core/Time.h"

namespace testing_support {

void HeadlessEngine::Advance(float seconds) {
  const double end = platform::Time::timeAsDouble() + seconds - 1e-6;
  // A time scale of zero would never advance; cap at a day of frames.
  for (int guard = 0; platform::Time::timeAsDouble() < end && guard < 5'184'000; ++guard) engine->Step();
}

bool HeadlessEngine::StepUntil(int maxFrames, const std::function<bool()>& predicate) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    engine->Step();
  }
  return predicate();
}

}  // namespace testing_support
