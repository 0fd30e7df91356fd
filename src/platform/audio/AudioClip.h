#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound in memory: mono samples in [-1, 1]. Immutable once built and shared
// between whoever plays it; the audio device makes its own copy in the device
// format on first play. A clip may also be made on first use from a recipe,
// so a run that never plays it (headless, no sound card) never synthesises it.
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples)
      : clipName(std::move(name)), rate(sampleRate), data(std::move(samples)), clipId(++lastId) {}
  // `make` runs once, on the first question about the sound itself.
  AudioClip(std::string name, std::function<AudioClipPtr()> make)
      : clipName(std::move(name)), recipe(std::move(make)), clipId(++lastId) {}

  const std::string& name() const { return clipName; }
  int sampleRate() const {
    Resolve();
    return rate;
  }
  const std::vector<float>& Samples() const {
    Resolve();
    return data;
  }
  float length() const {
    Resolve();
    return rate > 0 ? static_cast<float>(data.size()) / static_cast<float>(rate) : 0.0f;
  }
  uint64_t Id() const { return clipId; }
  // Whether the samples exist yet (a recipe clip before its first use: no).
  bool IsMade() const { return !recipe || made.load(std::memory_order_acquire); }

 private:
  void Resolve() const;

  static inline std::atomic<uint64_t> lastId{0};
  std::string clipName;
  mutable int rate = 0;
  mutable std::vector<float> data;
  std::function<AudioClipPtr()> recipe;
  mutable std::once_flag once;
  mutable std::atomic<bool> made{false};
  uint64_t clipId;
};

}  // namespace platform
