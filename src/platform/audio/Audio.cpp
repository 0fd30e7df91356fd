#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

constexpr int ChannelCount = 32;
constexpr int MusicChannelA = 0;
constexpr int MusicChannelB = 1;
constexpr int PitchedChannel = 2;
constexpr int ReservedChannels = 3;
constexpr int EffectsGroup = 1;

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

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
  auto tryOpen = [](const char* name) {
    // The hint outranks SDL_AUDIODRIVER from the environment only while we open.
    if (name != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (name != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) return false;
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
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
  Uint16 format = 0;
  Mix_QuerySpec(&deviceRate, &format, &deviceChannels);
  Mix_AllocateChannels(ChannelCount);
  Mix_ReserveChannels(ReservedChannels);
  Mix_GroupChannels(ReservedChannels, ChannelCount - 1, EffectsGroup);
  silence.assign(4096, 0);
  silentChunk = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
  for (Track& t : tracks) {
    if (t.clip != nullptr) StartTrack(t, t.clip);
  }
  if (voice.IsPlaying()) {
    // Pitched sound started while closed: now it can be heard.
    Mix_RegisterEffect(PitchedChannel, PitchedEffect, nullptr, this);
    Mix_Volume(PitchedChannel, MixVolume(effectsVolume));
    Mix_PlayChannel(PitchedChannel, silentChunk, -1);
  }
  Log::Info("audio on '" + driver + "' at " + std::to_string(deviceRate) + " Hz");
  return true;
}

void Audio::Close() {
  if (!open) return;
  Mix_HaltChannel(-1);
  Mix_UnregisterAllEffects(PitchedChannel);
  FreeChunks();
  if (silentChunk != nullptr) Mix_FreeChunk(silentChunk);
  silentChunk = nullptr;
  Mix_CloseAudio();
  if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem = false;
  open = false;
}

void Audio::FreeChunks() {
  for (auto& [id, c] : chunks) {
    if (c.chunk != nullptr) Mix_FreeChunk(c.chunk);
  }
  chunks.clear();
}

Mix_Chunk* Audio::Prepare(const AudioClipPtr& clip) {
  if (!open || clip == nullptr || clip->Samples().empty()) return nullptr;
  if (auto it = chunks.find(clip->Id()); it != chunks.end()) return it->second.chunk;
  // Resample to the device rate and copy into every device channel.
  const std::vector<float>& in = clip->Samples();
  const double ratio = double(clip->sampleRate()) / double(deviceRate);
  const auto frames = static_cast<size_t>(double(in.size()) / ratio);
  DeviceChunk c;
  c.clip = clip;
  c.data.resize(frames * static_cast<size_t>(deviceChannels) * sizeof(int16_t));
  auto* out = reinterpret_cast<int16_t*>(c.data.data());
  for (size_t f = 0; f < frames; ++f) {
    const double at = double(f) * ratio;
    const auto i = static_cast<size_t>(at);
    const float a = in[std::min(i, in.size() - 1)];
    const float b = in[std::min(i + 1, in.size() - 1)];
    const float v = static_cast<float>(a + (b - a) * (at - double(i)));
    const auto s = static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    for (int ch = 0; ch < deviceChannels; ++ch) out[f * static_cast<size_t>(deviceChannels) + size_t(ch)] = s;
  }
  c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));
  Mix_Chunk* chunk = c.chunk;
  chunks.emplace(clip->Id(), std::move(c));
  return chunk;
}

// --- effects ---

void Audio::PlayOneShot(const AudioClipPtr& clip, float volume) {
  if (clip == nullptr) return;
  ++counters.oneShots;
  counters.lastOneShot = clip->name();
  Mix_Chunk* chunk = Prepare(clip);
  if (chunk == nullptr) return;
  int channel = Mix_GroupAvailable(EffectsGroup);
  if (channel < 0) {
    // Every voice busy: the oldest effect makes way.
    channel = Mix_GroupOldest(EffectsGroup);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
  }
  Mix_Volume(channel, MixVolume(volume * effectsVolume));
  Mix_PlayChannel(channel, chunk, 0);
}

void Audio::StopAllEffects() {
  if (open) Mix_HaltGroup(EffectsGroup);
}

void Audio::SetEffectsVolume(float value) {
  effectsVolume = std::clamp(value, 0.0f, 1.0f);
  if (open) Mix_Volume(PitchedChannel, MixVolume(effectsVolume));
}

int Audio::PlayingEffectCount() const {
  if (!open) return 0;
  int count = 0;
  for (int ch = ReservedChannels; ch < ChannelCount; ++ch) count += Mix_Playing(ch) != 0 ? 1 : 0;
  return count;
}

// --- music ---

void Audio::StartTrack(Track& track, const AudioClipPtr& clip) {
  track.clip = clip;
  Mix_Chunk* chunk = Prepare(clip);
  if (chunk == nullptr) return;
  ApplyTrackVolume(track);
  Mix_PlayChannel(track.channel, chunk, -1);
  if (musicPaused) Mix_Pause(track.channel);
}

void Audio::HaltTrack(Track& track) {
  if (open) Mix_HaltChannel(track.channel);
  track = Track{nullptr, track.channel};
}

void Audio::ApplyTrackVolume(const Track& track) const {
  if (open) Mix_Volume(track.channel, MixVolume(musicVolume * track.gain));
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
    Mix_Pause(MusicChannelA);
    Mix_Pause(MusicChannelB);
  }
}

void Audio::ResumeMusic() {
  musicPaused = false;
  if (open) {
    Mix_Resume(MusicChannelA);
    Mix_Resume(MusicChannelB);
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
  if (!open || silentChunk == nullptr) return;
  // The channel plays silence; the effect replaces it with the resampled clip.
  Mix_RegisterEffect(PitchedChannel, PitchedEffect, nullptr, this);
  Mix_Volume(PitchedChannel, MixVolume(effectsVolume));
  Mix_PlayChannel(PitchedChannel, silentChunk, -1);
}

void Audio::StopPitched() {
  if (open) {
    Mix_HaltChannel(PitchedChannel);
    Mix_UnregisterAllEffects(PitchedChannel);  // waits for the mixer: no render runs after this
  }
  voice.Stop();
}

void Audio::PitchedEffect(int /*channel*/, void* stream, int length, void* self) {
  auto* audio = static_cast<Audio*>(self);
  const int channels = audio->deviceChannels;
  const int frames = length / static_cast<int>(sizeof(int16_t)) / channels;
  audio->voice.Render(static_cast<int16_t*>(stream), frames, channels);
}

}  // namespace platform
