#pragma once

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class PitchedVoice;

// Mixes the game's voices into one sound device on SDL's audio thread: a
// fixed set of channels, each playing a buffer of interleaved 16-bit frames
// once or in a loop at its own volume, one of them possibly rendered by a
// PitchedVoice instead. Calls from the game thread take the device's lock, so
// once a call returns the audio thread sees its effect (a halted buffer may
// be freed). The clips are synthesised, so there are no codecs to load.
class SoundMixer {
 public:
  static constexpr int ChannelCount = 32;

  SoundMixer() = default;
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Opens SDL's default output of the audio subsystem (already initialised)
  // for 16-bit frames at about `rate`; false with the reason.
  bool Open(int rate, int channels, int bufferFrames, std::string& error);
  void Close();
  bool IsOpen() const { return device != 0; }
  int Rate() const { return rate; }
  int Channels() const { return channels; }

  // `frames` must stay valid until the channel is halted or replaced.
  void Play(int channel, const int16_t* frames, size_t frameCount, bool loop);
  void Halt(int channel);
  void HaltRange(int first, int last);
  void SetVolume(int channel, float volume);
  void SetPaused(int channel, bool paused);
  bool IsPlaying(int channel) const;
  // Among channels first..last: one playing nothing, else -1.
  int FreeChannel(int first, int last) const;
  // Among channels first..last: the one that started playing longest ago, else -1.
  int OldestChannel(int first, int last) const;
  // The channel plays what `voice` renders, in a loop, until halted.
  void PlayVoice(int channel, PitchedVoice* voice);

  // Mixes `frames` frames of every playing channel into `out` (what the
  // device asks for; tests call it directly on a mixer that is not open).
  void Render(int16_t* out, int frames);

 private:
  struct Channel {
    const int16_t* data = nullptr;
    size_t frames = 0;
    size_t position = 0;
    PitchedVoice* voice = nullptr;
    bool loop = false;
    bool paused = false;
    float volume = 1.0f;
    uint64_t started = 0;
    bool Playing() const { return data != nullptr || voice != nullptr; }
  };
  class Lock;

  static void Callback(void* self, Uint8* stream, int length);
  bool Valid(int channel) const { return channel >= 0 && channel < ChannelCount; }

  SDL_AudioDeviceID device = 0;
  int rate = 44100;
  int channels = 2;
  Channel voices[ChannelCount];
  uint64_t nextStart = 1;
  std::vector<int32_t> sum;
  std::vector<int16_t> voiceFrames;
};

}  // namespace platform
