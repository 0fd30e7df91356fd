#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PitchedVoice.h"
#include "platform/core/Engine.h"

struct Mix_Chunk;

namespace platform {

struct MixerLibrary;

// The sound device of the running engine: Engine::GetModule<Audio>(). Plays
// one-shot effects, one looping music track with fades and cross-fades, and
// one looping pitched effect, through SDL_mixer.
//
// Until Open() succeeds (headless runs, machines without sound) every call is
// accepted and counted but nothing is heard. Fades run on unscaled time.
//
// OpenInBackground keeps the sound off the frames: SDL_mixer is loaded and
// clips are synthesised and converted on a thread of the audio's own, and the
// device opens on the first frame after the library is there. Nothing asked
// for meanwhile is lost: music and the pitched sound start once their clip is
// ready, an effect asked for within OneShotWaitSeconds plays then.
class Audio : public EngineModule {
 public:
  struct Stats {
    int oneShots = 0;
    std::string lastOneShot;
    int musicStarts = 0;
  };

  explicit Audio(Engine& engine);
  ~Audio() override;

  // The audio of the running engine; nullptr without one.
  static Audio* Current();

  // Opens the sound device, on `driver` when given (else SDL's choice). When
  // no device opens it falls back to SDL's dummy driver, which plays into
  // nothing. False only if even that fails.
  bool Open(const char* driver = nullptr);
  // As Open, without waiting (see above). False when SDL_mixer cannot be
  // loaded at all; the game then plays on in silence.
  void OpenInBackground(const char* driver = nullptr);
  void Close();
  bool IsOpen() const { return open; }
  // Between OpenInBackground and the frame the device opens (or fails).
  bool IsOpening() const { return opening; }
  // Makes `clip` ready on the audio's thread, so its first play costs no
  // frame anything. Only with OpenInBackground; a run without a device (headless) makes nothing.
  void Preload(const AudioClipPtr& clip);
  // Waits for the library and for every clip being made, then hands them to
  // the device as a frame would. For tests and tools; the game never waits.
  void FinishBackgroundWork();
  // Longest an effect asked for while its clip was being made may wait.
  static constexpr float OneShotWaitSeconds = 0.5f;
  const std::string& DriverName() const { return driver; }
  int DeviceRate() const { return deviceRate; }

  // --- effects ---
  void PlayOneShot(const AudioClipPtr& clip, float volume = 1.0f);
  void StopAllEffects();
  void SetEffectsVolume(float value);
  float EffectsVolume() const { return effectsVolume; }
  // Effects sounding now (0 while closed).
  int PlayingEffectCount() const;

  // --- music ---
  // Plays `clip` in a loop; with `fadeSeconds` > 0 it cross-fades from the
  // track playing now. The same clip already playing is left alone.
  void PlayMusic(const AudioClipPtr& clip, float fadeSeconds = 0.0f);
  void StopMusic();
  void FadeOutMusic(float seconds);
  void FadeInMusic(float seconds);
  void PauseMusic();
  void ResumeMusic();
  bool IsMusicPaused() const { return musicPaused; }
  void SetMusicVolume(float value);
  float MusicVolume() const { return musicVolume; }
  const AudioClipPtr& CurrentMusic() const { return tracks[current].clip; }
  // Whether the device sounds the current track now (false while closed or
  // while its clip is still being made).
  bool IsMusicSounding() const { return tracks[current].sounding; }
  // Fade level of the current track in [0, 1].
  float MusicGain() const { return tracks[current].gain; }

  // --- the looping pitched effect ---
  void StartPitched(const AudioClipPtr& clip, float pitch = 1.0f, float pitchStepPerLoop = 0.0f, float maxPitch = 1.0f);
  void StopPitched();
  bool IsPitchedPlaying() const { return voice.IsPlaying(); }
  void SetPitch(float value) { voice.SetPitch(value); }
  float Pitch() const { return voice.Pitch(); }
  // Times the pitched clip came round (rises only while a device renders it).
  int PitchedLoops() const { return voice.Loops(); }

  const Stats& stats() const { return counters; }

 private:
  struct Track {
    AudioClipPtr clip;
    int channel = 0;
    bool sounding = false;  // its channel plays (false while its clip is made)
    float gain = 0.0f;
    float target = 0.0f;
    float speed = 0.0f;  // gain per second towards target
    bool stopAtSilence = false;
  };
  struct DeviceChunk {
    AudioClipPtr clip;  // keeps the clip alive as long as its copy
    std::vector<uint8_t> data;
    ::Mix_Chunk* chunk = nullptr;
  };

  class Worker;
  struct WaitingShot {
    AudioClipPtr clip;
    float volume = 1.0f;
    double askedAt = 0.0;
  };

  void OnFrame();
  void PumpBackground();
  void TakeMadeClips();
  void Convert(const AudioClipPtr& clip, std::vector<uint8_t>& out) const;
  ::Mix_Chunk* AddChunk(const AudioClipPtr& clip, std::vector<uint8_t> data);
  void PlayEffectChunk(::Mix_Chunk* chunk, float volume);
  // The device's copy of `clip`; null while it is made on the audio's thread.
  ::Mix_Chunk* Prepare(const AudioClipPtr& clip);
  void StartTrack(Track& track, const AudioClipPtr& clip);
  void HaltTrack(Track& track);
  void ApplyTrackVolume(const Track& track) const;
  void FreeChunks();
  static void PitchedEffect(int channel, void* stream, int length, void* self);

  Engine& engine;
  Engine::HookId hook = 0;
  const MixerLibrary* mix = nullptr;
  std::unique_ptr<Worker> worker;
  std::string backgroundDriver;
  bool backgroundDriverGiven = false;
  bool opening = false;
  std::vector<WaitingShot> waitingShots;
  std::vector<AudioClipPtr> preloads;
  bool open = false;
  bool ownsSubsystem = false;
  std::string driver;
  int deviceRate = 44100;
  int deviceChannels = 2;
  float effectsVolume = 1.0f;
  float musicVolume = 1.0f;
  bool musicPaused = false;
  Track tracks[2];
  int current = 0;
  PitchedVoice voice;
  std::vector<uint8_t> silence;
  ::Mix_Chunk* silentChunk = nullptr;
  std::unordered_map<uint64_t, DeviceChunk> chunks;
  Stats counters;
};

}  // namespace platform
