/*
 * Synthesises sound by summing tones and filtered noise, sample by sample, into one float buffer
 * whose length is fixed at construction. Both Add overloads shape each sample with Envelope and
 * pass it to Put, which wraps or drops whatever falls outside the buffer, so WrapAround affects
 * only layers added after it. Layers may add up beyond 1 until Build scales the whole mix and
 * moves it into a clip.
 */
#include "platform/audio/ClipBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float ClipTwoPi = 2.0f * std::numbers::pi_v<float>;

float WaveValue(ClipBuilder::Wave wave, float phase) {
  // Phase counts cycles and keeps growing, so only its fraction matters: 2.75 becomes 0.75, where
  // Saw gives 0.5 and Square -1.
  const float p = phase - std::floor(phase);  // [0, 1)
  switch (wave) {
    case ClipBuilder::Wave::Sine:
      return std::sin(ClipTwoPi * p);
    case ClipBuilder::Wave::Triangle:
      return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case ClipBuilder::Wave::Square:
      return p < 0.5f ? 1.0f : -1.0f;
    case ClipBuilder::Wave::Saw:
      return 2.0f * p - 1.0f;
  }
  return 0.0f;
}

// Smoothing factor of a one-pole low-pass at `cutoff` Hz.
float OnePole(float cutoff, int rate) { return 1.0f - std::exp(-ClipTwoPi * cutoff / static_cast<float>(rate)); }

}  // namespace

ClipBuilder::ClipBuilder(float seconds, int sampleRate)
    : rate(sampleRate), samples(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate)), 0.0f) {}

float ClipBuilder::NoteFrequency(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

// The factors multiply, so in a short sound attack and release may overlap. With duration 0.1 and
// release 0.02, t = 0.09 gives a release factor of 0.5.
float ClipBuilder::Envelope(float t, float duration, float attack, float release, float decay) const {
  float e = 1.0f;
  if (attack > 0.0f && t < attack) e *= t / attack;
  if (release > 0.0f && t > duration - release) e *= std::max(0.0f, (duration - t) / release);
  if (decay > 0.0f && t > attack) e *= std::exp(-decay * (t - attack));
  return e;
}

void ClipBuilder::Put(int64_t index, float value) {
  const auto n = static_cast<int64_t>(samples.size());
  if (n == 0) return;
  if (wrap) {
    index %= n;
    // The remainder keeps the sign of the dividend: with n = 100, index -1 stays -1 and becomes 99
    // here.
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return;
  }
  samples[static_cast<size_t>(index)] += value;
}

ClipBuilder& ClipBuilder::Add(const Tone& tone) {
  const auto first = static_cast<int64_t>(std::lround(tone.start * static_cast<float>(rate)));
  const auto count = static_cast<int64_t>(tone.duration * static_cast<float>(rate));
  const float endFrequency = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
  const float dt = 1.0f / static_cast<float>(rate);
  float phase = 0.0f;
  for (int64_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    const float k = tone.duration > 0.0f ? t / tone.duration : 0.0f;
    // Interpolates by ratio, so equal times cover equal musical intervals: 440 to 1760 passes 880
    // halfway.
    float frequency = tone.frequency * std::pow(endFrequency / tone.frequency, k);
    if (tone.vibratoDepth > 0.0f) {
      frequency *= std::pow(2.0f, tone.vibratoDepth / 12.0f * std::sin(ClipTwoPi * tone.vibratoRate * t));
    }
    // Summing the phase step by step keeps the wave continuous while glide and vibrato change the
    // frequency.
    phase += frequency * dt;
    const float env = Envelope(t, tone.duration, tone.attack, tone.release, tone.decay);
    Put(first + i, tone.volume * env * WaveValue(tone.wave, phase));
  }
  return *this;
}

ClipBuilder& ClipBuilder::Add(const Noise& noise) {
  const auto first = static_cast<int64_t>(std::lround(noise.start * static_cast<float>(rate)));
  const auto count = static_cast<int64_t>(noise.duration * static_cast<float>(rate));
  const float dt = 1.0f / static_cast<float>(rate);
  // Without a cut-off, lowK = 1 makes low equal the white noise and highK = 0 keeps highBase at 0,
  // so that filter changes nothing.
  const float lowK = noise.lowpass > 0.0f ? OnePole(noise.lowpass, rate) : 1.0f;
  const float highK = noise.highpass > 0.0f ? OnePole(noise.highpass, rate) : 0.0f;
  float low = 0.0f;
  float highBase = 0.0f;
  for (int64_t i = 0; i < count; ++i) {
    noiseState = noiseState * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly and map to [-1, 1).
    const float white = static_cast<float>(noiseState >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    low += lowK * (white - low);
    highBase += highK * (low - highBase);
    const float filtered = low - highBase;
    const float t = static_cast<float>(i) * dt;
    Put(first + i, noise.volume * Envelope(t, noise.duration, noise.attack, noise.release, noise.decay) * filtered);
  }
  return *this;
}

AudioClipPtr ClipBuilder::Build(std::string name, float peak) {
  float max = 0.0f;
  for (float s : samples) max = std::max(max, std::abs(s));
  // A silent or empty buffer would divide by zero. Otherwise a maximum of 1.6 with peak 0.8 scales
  // by 0.5.
  if (max > 0.0f) {
    const float scale = peak / max;
    for (float& s : samples) s *= scale;
  }
  // The samples are moved out, so a builder yields its sound once.
  return std::make_shared<const AudioClip>(std::move(name), rate, std::move(samples));
}

}  // namespace platform
