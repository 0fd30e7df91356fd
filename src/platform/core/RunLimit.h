#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// When a run given a number of frames or seconds of game time ends. A run at
// a fixed step counts frames, so it repeats exactly; a run on the clock adds
// up the game time its frames played, whatever their rate.
class RunLimit {
 public:
  // `speed` is the game's time scale; `fixedStep` the step of a fixed-step
  // run, or 0 for a run on the clock.
  RunLimit(std::optional<int64_t> frames, std::optional<double> seconds, float speed, float fixedStep);

  // One more frame, `step` seconds of the clock long.
  void AddFrame(float step);
  bool Reached() const;
  int64_t Frames() const { return frames; }
  double PlayedSeconds() const { return played; }

 private:
  int64_t frameLimit = -1;  // none when negative
  std::optional<double> secondsLimit;
  float speed = 1.0f;
  int64_t frames = 0;
  double played = 0.0;
};

}  // namespace platform
