#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// Synthesises a clip from layered tones and noise bursts, so every sound of
// the game is generated at start-up instead of shipped as a file. Times are
// seconds from the start of the clip.
//
//   ClipBuilder(0.2f).Add(ClipBuilder::Tone{.duration = 0.1f, .frequency = 880}).Build("blip");
class ClipBuilder {
 public:
  enum class Wave { Sine, Triangle, Square, Saw };

  struct Tone {
    float start = 0.0f;
    float duration = 0.1f;
    float frequency = 440.0f;
    float endFrequency = 0.0f;  // glides exponentially to it; 0 keeps `frequency`
    float volume = 0.5f;
    Wave wave = Wave::Sine;
    float attack = 0.005f;  // linear fade in
    float release = 0.02f;  // linear fade out at the end
    float decay = 0.0f;     // exponential fall per second after the attack (0: none)
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;  // in semitones
  };

  struct Noise {
    float start = 0.0f;
    float duration = 0.05f;
    float volume = 0.3f;
    float attack = 0.002f;
    float release = 0.02f;
    float decay = 0.0f;
    float lowpass = 0.0f;   // one-pole cut-off in Hz (0: none)
    float highpass = 0.0f;  // one-pole cut-off in Hz (0: none)
  };

  explicit ClipBuilder(float seconds, int sampleRate = 44100);

  ClipBuilder& Add(const Tone& tone);
  ClipBuilder& Add(const Noise& noise);
  // Sound that runs past the end wraps round to the start: for seamless loops.
  ClipBuilder& WrapAround(bool value = true) {
    wrap = value;
    return *this;
  }
  // Scales to `peak` (unless silent) and hands out the clip.
  AudioClipPtr Build(std::string name, float peak = 0.8f);

  // Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
  static float NoteFrequency(float midiNote);

 private:
  void Put(int64_t index, float value);
  float Envelope(float t, float duration, float attack, float release, float decay) const;

  int rate;
  std::vector<float> samples;
  bool wrap = false;
  uint32_t noiseState = 0x9e3779b9u;  // own generator: sounds never disturb the game's random sequence
};

}  // namespace platform
