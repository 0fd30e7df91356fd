#include "platform/audio/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

constexpr int ChannelCount = SoundMixer::ChannelCount;
constexpr int MusicChannelA = 0;
constexpr int MusicChannelB = 1;
constexpr int PitchedChannel = 2;
constexpr int ReservedChannels = 3;  // the effects take the rest
constexpr int LastChannel = ChannelCount - 1;

}  // namespace

Audio::Audio(Engine& owner) : engine(owner) {
  tracks[0].channel = MusicChannelA;
  tracks[1].channel = MusicChannelB;
  hook = engine.AddHook(Engine::Phase::Timers, [this] { OnFrame(); });
}

Audio::~Audio() {
  engine.RemoveHook(hook);
  Close();
}

Audio* Audio::Current() {
  Engine* engine = Engine::Current();
  return engine == nullptr ? nullptr : &engine->GetModule<Audio>();
}

bool Audio::Open(const char* requestedDriver) {
  if (open) return true;
  auto tryOpen = [this](const char* name) {
    // The hint outranks SDL_AUDIODRIVER from the environment only while we open.
    if (name != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (name != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) return false;
    std::string error;
    if (!mixer.Open(44100, 2, 1024, error)) {
      SDL_SetError("%s", error.c_str());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  };
  bool ok = tryOpen(requestedDriver);
  if (!ok) {
    Log::Warning(std::string("no sound device (") + SDL_GetError() + "); using the dummy audio driver");
    ok = tryOpen("dummy");
  }
  if (!ok) {
    Log::Warning(std::string("audio disabled: ") + SDL_GetError());
    return false;
  }
  ownsSubsystem = true;
  open = true;
  const char* name = SDL_GetCurrentAudioDriver();
  driver = name != nullptr ? name : "";
  deviceRate = mixer.Rate();
  deviceChannels = mixer.Channels();
  for (Track& t : tracks) {
    if (t.clip != nullptr) StartTrack(t, t.clip);
  }
  if (voice.IsPlaying()) {
    // Pitched sound started while closed: now it can be heard.
    mixer.SetVolume(PitchedChannel, effectsVolume);
    mixer.PlayVoice(PitchedChannel, &voice);
  }
  Log::Info("audio on '" + driver + "' at " + std::to_string(deviceRate) + " Hz");
  return true;
}

void Audio::Close() {
  if (!open) return;
  mixer.Close();  // the audio thread has stopped: the chunks can go
  FreeChunks();
  if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem = false;
  open = false;
}

void Audio::FreeChunks() { chunks.clear(); }

const Audio::DeviceChunk* Audio::Prepare(const AudioClipPtr& clip) {
  if (!open || clip == nullptr || clip->Samples().empty()) return nullptr;
  if (auto it = chunks.find(clip->Id()); it != chunks.end()) return &it->second;
  // Resample to the device rate and copy into every device channel.
  const std::vector<float>& in = clip->Samples();
  const double ratio = double(clip->sampleRate()) / double(deviceRate);
  const auto frames = static_cast<size_t>(double(in.size()) / ratio);
  DeviceChunk c;
  c.clip = clip;
  c.frames.resize(frames * static_cast<size_t>(deviceChannels));
  int16_t* out = c.frames.data();
  for (size_t f = 0; f < frames; ++f) {
    const double at = double(f) * ratio;
    const auto i = static_cast<size_t>(at);
    const float a = in[std::min(i, in.size() - 1)];
    const float b = in[std::min(i + 1, in.size() - 1)];
    const float v = static_cast<float>(a + (b - a) * (at - double(i)));
    const auto s = static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    for (int ch = 0; ch < deviceChannels; ++ch) out[f * static_cast<size_t>(deviceChannels) + size_t(ch)] = s;
  }
  return &chunks.emplace(clip->Id(), std::move(c)).first->second;
}

// --- effects ---

void Audio::PlayOneShot(const AudioClipPtr& clip, float volume) {
  if (clip == nullptr) return;
  ++counters.oneShots;
  counters.lastOneShot = clip->name();
  const DeviceChunk* chunk = Prepare(clip);
  if (chunk == nullptr) return;
  int channel = mixer.FreeChannel(ReservedChannels, LastChannel);
  if (channel < 0) {
    // Every voice busy: the oldest effect makes way.
    channel = mixer.OldestChannel(ReservedChannels, LastChannel);
    if (channel < 0) return;
  }
  mixer.SetVolume(channel, volume * effectsVolume);
  mixer.Play(channel, chunk->frames.data(), chunk->frames.size() / static_cast<size_t>(deviceChannels), false);
}

void Audio::StopAllEffects() {
  if (open) mixer.HaltRange(ReservedChannels, LastChannel);
}

void Audio::SetEffectsVolume(float value) {
  effectsVolume = std::clamp(value, 0.0f, 1.0f);
  if (open) mixer.SetVolume(PitchedChannel, effectsVolume);
}

int Audio::PlayingEffectCount() const {
  if (!open) return 0;
  int count = 0;
  for (int ch = ReservedChannels; ch < ChannelCount; ++ch) count += mixer.IsPlaying(ch) ? 1 : 0;
  return count;
}

// --- music ---

void Audio::StartTrack(Track& track, const AudioClipPtr& clip) {
  track.clip = clip;
  const DeviceChunk* chunk = Prepare(clip);
  if (chunk == nullptr) return;
  ApplyTrackVolume(track);
  mixer.SetPaused(track.channel, musicPaused);
  mixer.Play(track.channel, chunk->frames.data(), chunk->frames.size() / static_cast<size_t>(deviceChannels), true);
}

void Audio::HaltTrack(Track& track) {
  if (open) mixer.Halt(track.channel);
  track = Track{nullptr, track.channel};
}

void Audio::ApplyTrackVolume(const Track& track) {
  if (open) mixer.SetVolume(track.channel, musicVolume * track.gain);
}

void Audio::PlayMusic(const AudioClipPtr& clip, float fadeSeconds) {
  if (clip == nullptr) {
    StopMusic();
    return;
  }
  Track& now = tracks[current];
  if (now.clip == clip && !now.stopAtSilence) {
    // Already playing: only make sure it is heading for full volume.
    if (now.target < 1.0f) FadeInMusic(fadeSeconds);
    return;
  }
  ++counters.musicStarts;
  if (fadeSeconds <= 0.0f) {
    HaltTrack(tracks[1 - current]);
    HaltTrack(now);
    now.gain = now.target = 1.0f;
    StartTrack(now, clip);
    return;
  }
  // Cross-fade: the old track fades out and stops, the new one fades in.
  if (now.clip != nullptr) {
    now.target = 0.0f;
    now.speed = std::max(now.gain, 1e-3f) / fadeSeconds;
    now.stopAtSilence = true;
  }
  current = 1 - current;
  Track& next = tracks[current];
  HaltTrack(next);
  next.gain = 0.0f;
  next.target = 1.0f;
  next.speed = 1.0f / fadeSeconds;
  StartTrack(next, clip);
}

void Audio::StopMusic() {
  HaltTrack(tracks[0]);
  HaltTrack(tracks[1]);
}

void Audio::FadeOutMusic(float seconds) {
  Track& t = tracks[current];
  if (t.clip == nullptr) return;
  if (seconds <= 0.0f) {
    t.gain = t.target = 0.0f;
    ApplyTrackVolume(t);
    return;
  }
  t.target = 0.0f;
  t.speed = std::max(t.gain, 1e-3f) / seconds;
  t.stopAtSilence = false;  // stays paused in silence, ready to fade back in
}

void Audio::FadeInMusic(float seconds) {
  Track& t = tracks[current];
  if (t.clip == nullptr) return;
  t.stopAtSilence = false;
  if (seconds <= 0.0f) {
    t.gain = t.target = 1.0f;
    ApplyTrackVolume(t);
    return;
  }
  t.target = 1.0f;
  t.speed = std::max(1.0f - t.gain, 1e-3f) / seconds;
}

void Audio::PauseMusic() {
  musicPaused = true;
  if (open) {
    mixer.SetPaused(MusicChannelA, true);
    mixer.SetPaused(MusicChannelB, true);
  }
}

void Audio::ResumeMusic() {
  musicPaused = false;
  if (open) {
    mixer.SetPaused(MusicChannelA, false);
    mixer.SetPaused(MusicChannelB, false);
  }
}

void Audio::SetMusicVolume(float value) {
  musicVolume = std::clamp(value, 0.0f, 1.0f);
  for (const Track& t : tracks) ApplyTrackVolume(t);
}

void Audio::OnFrame() {
  if (musicPaused) return;
  const float dt = Time::unscaledDeltaTime();
  for (Track& t : tracks) {
    if (t.clip == nullptr || t.gain == t.target) continue;
    t.gain = t.gain < t.target ? std::min(t.target, t.gain + t.speed * dt) : std::max(t.target, t.gain - t.speed * dt);
    ApplyTrackVolume(t);
    if (t.gain <= 0.0f && t.stopAtSilence) HaltTrack(t);
  }
}

// --- pitched effect ---

void Audio::StartPitched(const AudioClipPtr& clip, float pitch, float pitchStepPerLoop, float maxPitch) {
  StopPitched();
  if (clip == nullptr) return;
  voice.Start(clip, deviceRate, pitch, pitchStepPerLoop, maxPitch);
  if (!open) return;
  mixer.SetVolume(PitchedChannel, effectsVolume);
  mixer.PlayVoice(PitchedChannel, &voice);
}

void Audio::StopPitched() {
  // Under the device's lock: no render of the voice runs after this.
  if (open) mixer.Halt(PitchedChannel);
  voice.Stop();
}

}  // namespace platform
