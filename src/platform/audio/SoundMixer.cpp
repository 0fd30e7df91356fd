/*
 * Sums the playing channels into 32-bit totals and scales them down to 16-bit output whenever SDL
 * asks for more sound. The game thread fills in a channel with Play or PlayVoice, and Callback
 * passes SDL's request to Render, which reads that channel and moves its position on. Both threads
 * share the channel table, so the control calls hold Lock around their access, while Close first
 * stops the audio thread. The mixer borrows buffers and voices and frees neither.
 */
#include "platform/audio/SoundMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/PitchedVoice.h"

namespace platform {

// Holds the device's lock for a call from the game thread.
class SoundMixer::Lock {
 public:
  explicit Lock(SDL_AudioDeviceID device) : device(device) {
    // Device 0 means not open: there is no audio thread then, and the channel calls work without
    // locking.
    if (device != 0) SDL_LockAudioDevice(device);
  }
  ~Lock() {
    if (device != 0) SDL_UnlockAudioDevice(device);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  SDL_AudioDeviceID device;
};

SoundMixer::~SoundMixer() { Close(); }

bool SoundMixer::Open(int wantedRate, int wantedChannels, int bufferFrames, std::string& error) {
  // A mixer that is already open keeps its settings and ignores the new arguments.
  if (device != 0) return true;
  SDL_AudioSpec want{};
  want.freq = wantedRate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(wantedChannels);
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &SoundMixer::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the frequency may differ from the request, so the actual rate is read back below; SDL
  // converts format and channel count itself.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    error = SDL_GetError();
    return false;
  }
  rate = have.freq;
  channels = have.channels;
  const size_t samples = static_cast<size_t>(std::max<int>(have.samples, bufferFrames)) * static_cast<size_t>(channels);
  sum.assign(samples, 0);
  voiceFrames.assign(samples, 0);
  // SDL opens a device paused. The buffers are sized before this call because the callback may run
  // as soon as it is made.
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SoundMixer::Close() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);  // waits for the audio thread
  device = 0;
  for (Channel& c : voices) c = Channel{};
}

void SoundMixer::Play(int channel, const int16_t* frames, size_t frameCount, bool loop) {
  if (!Valid(channel)) return;
  Lock lock(device);
  Channel& c = voices[channel];
  // Volume and pause belong to the channel, not the sound, so they survive the reset below: a
  // sound played on a paused channel waits until it is resumed.
  const float volume = c.volume;
  const bool paused = c.paused;
  c = Channel{};
  c.data = frameCount > 0 ? frames : nullptr;
  c.frames = frameCount;
  c.loop = loop;
  c.volume = volume;
  c.paused = paused;
  // A rising counter orders the starts; OldestChannel picks the lowest number.
  c.started = nextStart++;
}

void SoundMixer::Halt(int channel) {
  if (!Valid(channel)) return;
  Lock lock(device);
  Channel& c = voices[channel];
  c.data = nullptr;
  c.voice = nullptr;
  c.frames = c.position = 0;
}

void SoundMixer::HaltRange(int first, int last) {
  for (int ch = std::max(first, 0); ch <= std::min(last, ChannelCount - 1); ++ch) Halt(ch);
}

void SoundMixer::SetVolume(int channel, float volume) {
  if (!Valid(channel)) return;
  Lock lock(device);
  voices[channel].volume = std::clamp(volume, 0.0f, 1.0f);
}

void SoundMixer::SetPaused(int channel, bool paused) {
  if (!Valid(channel)) return;
  Lock lock(device);
  voices[channel].paused = paused;
}

bool SoundMixer::IsPlaying(int channel) const {
  if (!Valid(channel)) return false;
  Lock lock(device);
  return voices[channel].Playing();
}

int SoundMixer::FreeChannel(int first, int last) const {
  Lock lock(device);
  for (int ch = std::max(first, 0); ch <= std::min(last, ChannelCount - 1); ++ch) {
    // A paused channel still counts as playing, so it is not handed out.
    if (!voices[ch].Playing()) return ch;
  }
  return -1;
}

int SoundMixer::OldestChannel(int first, int last) const {
  Lock lock(device);
  int oldest = -1;
  for (int ch = std::max(first, 0); ch <= std::min(last, ChannelCount - 1); ++ch) {
    if (voices[ch].Playing() && (oldest < 0 || voices[ch].started < voices[oldest].started)) oldest = ch;
  }
  return oldest;
}

void SoundMixer::PlayVoice(int channel, PitchedVoice* voice) {
  if (!Valid(channel)) return;
  Lock lock(device);
  Channel& c = voices[channel];
  // A channel has one source at a time; Render would prefer the voice if both were set.
  c.data = nullptr;
  c.frames = c.position = 0;
  c.voice = voice;
  c.started = nextStart++;
}

void SoundMixer::Render(int16_t* out, int frames) {
  const size_t samples = static_cast<size_t>(frames) * static_cast<size_t>(channels);
  if (sum.size() < samples) sum.resize(samples);  // only a test asking for more than the device does
  if (voiceFrames.size() < samples) voiceFrames.resize(samples);
  std::fill(sum.begin(), sum.begin() + static_cast<ptrdiff_t>(samples), 0);
  const auto width = static_cast<size_t>(channels);
  for (Channel& c : voices) {
    // Skipped channels do not advance, so a muted or paused sound later continues from where it
    // stood.
    if (!c.Playing() || c.paused || c.volume <= 0.0f) continue;
    // Gain is in 1/256 steps: volume 0.5 gives 128, so a sample of 1000 adds 128000 and comes out
    // as 500. All 32 channels at full volume reach at most 2^28, which fits in int32_t.
    const auto gain = static_cast<int32_t>(std::lround(c.volume * 256.0f));
    if (c.voice != nullptr) {
      c.voice->Render(voiceFrames.data(), frames, channels);
      for (size_t i = 0; i < samples; ++i) sum[i] += voiceFrames[i] * gain;
      continue;
    }
    size_t written = 0;
    while (written < static_cast<size_t>(frames) && c.data != nullptr) {
      // Copies up to the end of the buffer, then goes round again. With 5 frames wanted and a
      // 10-frame loop at position 8, it takes 2, wraps to 0 and takes 3.
      const size_t take = std::min(static_cast<size_t>(frames) - written, c.frames - c.position);
      const int16_t* from = c.data + c.position * width;
      int32_t* to = sum.data() + written * width;
      for (size_t i = 0; i < take * width; ++i) to[i] += from[i] * gain;
      written += take;
      c.position += take;
      if (c.position >= c.frames) {
        if (c.loop) {
          c.position = 0;
        } else {
          c.data = nullptr;  // done: the channel is free again
        }
      }
    }
  }
  // Clamping happens after the sum, so loud channels can still cancel each other out before
  // anything is cut off.
  for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(std::clamp(sum[i] / 256, -32768, 32767));
}

void SoundMixer::Callback(void* self, Uint8* stream, int length) {
  auto* mixer = static_cast<SoundMixer*>(self);
  // SDL counts bytes: 4096 bytes of 16-bit stereo are 1024 frames.
  const int frames = length / static_cast<int>(sizeof(int16_t)) / mixer->channels;
  mixer->Render(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace platform
