#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound in memory: mono samples in [-1, 1]. Immutable once built and shared
// between whoever plays it; the audio device makes its own copy in the device
// format on first play.
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples)
      : clipName(std::move(name)), rate(sampleRate), data(std::move(samples)), clipId(++lastId) {}

  const std::string& name() const { return clipName; }
  int sampleRate() const { return rate; }
  const std::vector<float>& Samples() const { return data; }
  float length() const { return rate > 0 ? static_cast<float>(data.size()) / static_cast<float>(rate) : 0.0f; }
  uint64_t Id() const { return clipId; }

 private:
  static inline std::atomic<uint64_t> lastId{0};
  std::string clipName;
  int rate;
  std::vector<float> data;
  uint64_t clipId;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
