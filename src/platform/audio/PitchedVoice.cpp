/*
 * Plays a looping clip at a variable speed by stepping a fractional read position through its
 * samples and interpolating between neighbours. Start sets the state that Render then carries from
 * call to call. The clip and the position are plain fields, unlike the atomic pitch values, so the
 * two methods must not overlap.
 */
#include "platform/audio/PitchedVoice.h"

#include <algorithm>
#include <cmath>

namespace platform {

void PitchedVoice::Start(AudioClipPtr value, int deviceRate, float startPitch, float pitchStepPerLoop, float maxPitch) {
  clip = std::move(value);
  position = 0.0;
  outputRate = deviceRate;
  rateRatio = 0.0;
  pitch.store(startPitch);
  pitchStep.store(pitchStepPerLoop);
  pitchMax.store(std::max(startPitch, maxPitch));
  loops.store(0);
}

void PitchedVoice::Render(int16_t* out, int frames, int channels) {
  const std::vector<float>* samples = clip != nullptr ? &clip->Samples() : nullptr;
  if (samples == nullptr || samples->empty()) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * channels, int16_t{0});
    return;
  }
  // A 22050 Hz clip on a 44100 Hz device gives 0.5: at pitch 1, two output frames per clip sample.
  if (rateRatio == 0.0) rateRatio = outputRate > 0 ? double(clip->sampleRate()) / double(outputRate) : 1.0;
  const auto length = static_cast<double>(samples->size());
  double step = rateRatio * pitch.load();
  for (int f = 0; f < frames; ++f) {
    const auto i = static_cast<size_t>(position);
    const double frac = position - static_cast<double>(i);
    const float a = (*samples)[i];
    const float b = (*samples)[i + 1 < samples->size() ? i + 1 : 0];
    const float value = static_cast<float>(a + (b - a) * frac);
    const auto s = static_cast<int16_t>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
    for (int c = 0; c < channels; ++c) out[f * channels + c] = s;
    position += step;
    if (position >= length) {
      // Keeping the remainder holds the loop in time: position 100.5 in a 100-sample clip
      // continues at 0.5.
      position = std::fmod(position, length);
      loops.fetch_add(1);
      const float raised = std::min(pitch.load() + pitchStep.load(), pitchMax.load());
      // Without a step the ceiling is not applied, so a value given to SetPitch stays as it is.
      if (pitchStep.load() != 0.0f) pitch.store(raised);
      step = rateRatio * pitch.load();
    }
  }
}

}  // namespace platform
