#pragma once

#include <atomic>
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace platform {

// A clip played in a loop at a variable pitch (speed), optionally rising by a
// step each time round. Rendered on the audio thread; pitch changes from the
// game thread are atomic.
class PitchedVoice {
 public:
  // Call only while the voice is not being rendered.
  void Start(AudioClipPtr clip, int deviceRate, float pitch, float pitchStepPerLoop, float maxPitch);
  void Stop() { clip.reset(); }
  bool IsPlaying() const { return clip != nullptr; }

  void SetPitch(float value) { pitch.store(value); }
  float Pitch() const { return pitch.load(); }
  int Loops() const { return loops.load(); }

  // Writes `frames` interleaved frames of `channels` 16-bit samples.
  void Render(int16_t* out, int frames, int channels);

 private:
  AudioClipPtr clip;
  double position = 0.0;  // in clip samples
  int outputRate = 0;
  // Found on the first render (the audio thread), so starting a clip made from
  // a recipe never synthesises it on the caller's thread, nor at all without a device.
  double rateRatio = 0.0;
  std::atomic<float> pitch{1.0f};
  std::atomic<float> pitchStep{0.0f};
  std::atomic<float> pitchMax{1.0f};
  std::atomic<int> loops{0};
};

}  // namespace platform
