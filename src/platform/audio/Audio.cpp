/*
 * Plays clips through SDL_mixer: two music tracks that cross-fade, one pitched voice and a group
 * of one-shot effects. A clip must first become a chunk in the device's own format; Prepare finds
 * it or has it made, at once without a worker, or by queueing it to the worker thread and
 * returning null. OnFrame then collects finished clips, starts the tracks and shots that waited
 * for them, and moves the music fades along. Music asked for while the device is closed is
 * remembered and started by Open.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/audio/MixerLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

// Channels 0 and 1 carry the two music tracks, 2 the pitched voice, and 3 to 31 the one-shot
// effects, 29 at once. ReservedChannels must stay one past the last fixed channel.
constexpr int ChannelCount = 32;
constexpr int MusicChannelA = 0;
constexpr int MusicChannelB = 1;
constexpr int PitchedChannel = 2;
constexpr int ReservedChannels = 3;
constexpr int EffectsGroup = 1;

constexpr size_t MaxWaitingShots = 16;

// SDL_mixer volumes are whole steps up to 128, so 0.25 becomes 32.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// The audio's own thread: loads SDL_mixer, then makes and converts clips
// handed to it. Everything it shares with the main thread is under `mutex`.
class Audio::Worker {
 public:
  struct Made {
    AudioClipPtr clip;
    std::vector<uint8_t> data;
  };

  explicit Worker(const Audio& owner) : audio(owner), thread([this] { Run(); }) {}
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      // A conversion under way is finished before the thread sees `stop`; jobs still queued are
      // dropped.
      stop = true;
    }
    wake.notify_all();
    thread.join();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // The library, once loaded; `done` tells whether loading has finished.
  const MixerLibrary* Library(bool& done, std::string& error) {
    std::lock_guard lock(mutex);
    done = libraryDone;
    error = libraryError;
    return library;
  }
  void Make(const AudioClipPtr& clip) {
    // A clip stays in `making` from here until TakeMade, so asking again meanwhile, even after it
    // is converted but not collected, queues nothing new.
    if (!making.emplace(clip->Id(), clip).second) return;
    {
      std::lock_guard lock(mutex);
      jobs.push_back(clip);
    }
    wake.notify_one();
  }
  bool IsMaking(uint64_t id) const { return making.count(id) != 0; }
  bool IsMakingAnything() const { return !making.empty(); }
  std::vector<Made> TakeMade() {
    std::vector<Made> taken;
    std::lock_guard lock(mutex);
    taken.swap(made);
    for (const Made& m : taken) making.erase(m.clip->Id());
    return taken;
  }
  // Blocks until the library is loaded and no job is left.
  void WaitIdle() {
    std::unique_lock lock(mutex);
    // `busy` covers the job already taken from the queue but not finished; with the empty queue
    // alone this would return too early.
    idle.wait(lock, [this] { return libraryDone && jobs.empty() && busy == 0; });
  }

 private:
  void Run() {
    std::string error;
    const MixerLibrary* loaded = MixerLibrary::Load(error);
    {
      std::lock_guard lock(mutex);
      library = loaded;
      libraryError = error;
      libraryDone = true;
    }
    idle.notify_all();
    std::unique_lock lock(mutex);
    while (true) {
      wake.wait(lock, [this] { return stop || !jobs.empty(); });
      if (stop) return;
      AudioClipPtr clip = std::move(jobs.front());
      jobs.pop_front();
      ++busy;
      // Unlocked while converting, so the main thread can queue and collect clips meanwhile
      // without waiting for a long synthesis.
      lock.unlock();
      Made result{clip, {}};
      audio.Convert(clip, result.data);  // synthesises a recipe clip here, off the frames
      lock.lock();
      made.push_back(std::move(result));
      --busy;
      if (jobs.empty() && busy == 0) idle.notify_all();
    }
  }

  const Audio& audio;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  bool stop = false;
  bool libraryDone = false;
  const MixerLibrary* library = nullptr;
  std::string libraryError;
  std::deque<AudioClipPtr> jobs;
  std::vector<Made> made;
  int busy = 0;
  // Main thread only: the clips handed over and not yet taken back.
  std::unordered_map<uint64_t, AudioClipPtr> making;
  std::thread thread;  // last: starts once everything above exists
};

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
  std::string loadError;
  const MixerLibrary* library = MixerLibrary::Load(loadError);
  if (library == nullptr) {
    Log::Warning("audio disabled: " + loadError);
    return false;
  }
  auto tryOpen = [library](const char* name) {
    // The hint outranks SDL_AUDIODRIVER from the environment only while we open.
    if (name != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (name != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) return false;
    // 44100 Hz, 16-bit stereo, with buffers of 1024 frames, about 23 ms. No changes are allowed,
    // which keeps the samples 16-bit, the form Convert and PitchedEffect write.
    if (library->OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
      // Undoes the init above, so that the next attempt can start the subsystem afresh with
      // another driver.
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
  // `mix` is set only on success and together with `open`; the other methods rely on `open` before
  // they use it. `open` also has to be true before the tracks start below, because Prepare returns
  // null without it.
  mix = library;
  ownsSubsystem = true;
  open = true;
  opening = false;
  const char* name = SDL_GetCurrentAudioDriver();
  driver = name != nullptr ? name : "";
  Uint16 format = 0;
  mix->QuerySpec(&deviceRate, &format, &deviceChannels);
  mix->AllocateChannels(ChannelCount);
  mix->ReserveChannels(ReservedChannels);
  mix->GroupChannels(ReservedChannels, ChannelCount - 1, EffectsGroup);
  // Carrier for the pitched voice, looped without end: its effect is called only while the channel
  // plays something. QuickLoadRaw doesn't copy, so `silence` must not be resized while the chunk
  // is in use.
  silence.assign(4096, 0);
  silentChunk = mix->QuickLoadRaw(silence.data(), static_cast<Uint32>(silence.size()));
  for (Track& t : tracks) {
    if (t.clip != nullptr) StartTrack(t, t.clip);
  }
  if (voice.IsPlaying()) {
    // Pitched sound started while closed: now it can be heard.
    mix->RegisterEffect(PitchedChannel, PitchedEffect, nullptr, this);
    mix->Volume(PitchedChannel, MixVolume(effectsVolume));
    mix->PlayChannel(PitchedChannel, silentChunk, -1);
  }
  // Converting needs the device's rate and channel count, so clips asked for earlier go to the
  // worker only now.
  if (worker) {
    for (const AudioClipPtr& clip : preloads) Prepare(clip);
    preloads.clear();
    for (const WaitingShot& shot : waitingShots) Prepare(shot.clip);
  }
  Log::Info("audio on '" + driver + "' at " + std::to_string(deviceRate) + " Hz");
  return true;
}

void Audio::OpenInBackground(const char* requestedDriver) {
  if (open || opening) return;
  // The driver name is copied because the device opens later, in PumpBackground, and the flag
  // keeps a null request apart from a named one.
  backgroundDriverGiven = requestedDriver != nullptr;
  backgroundDriver = requestedDriver != nullptr ? requestedDriver : "";
  opening = true;
  if (!worker) worker = std::make_unique<Worker>(*this);
}

void Audio::Preload(const AudioClipPtr& clip) {
  if (clip == nullptr || !worker) return;
  if (open) {
    Prepare(clip);
  } else if (opening) {
    preloads.push_back(clip);
  }
}

void Audio::PumpBackground() {
  if (!worker) return;
  if (opening) {
    bool done = false;
    std::string error;
    const MixerLibrary* library = worker->Library(done, error);
    if (!done) return;
    if (library == nullptr) {
      Log::Warning("audio disabled: " + error);
      opening = false;
      waitingShots.clear();
      preloads.clear();
      return;
    }
    // The library is there: opening the device itself is quick.
    if (!Open(backgroundDriverGiven ? backgroundDriver.c_str() : nullptr)) {
      opening = false;
      waitingShots.clear();
      preloads.clear();
      return;
    }
  }
  if (open) TakeMadeClips();
}

void Audio::TakeMadeClips() {
  std::vector<Worker::Made> made = worker->TakeMade();
  if (made.empty()) return;
  // Chunks go in first: TakeMade has already cleared these clips from `making`, so a Prepare
  // before this would queue them again.
  for (Worker::Made& m : made) AddChunk(m.clip, std::move(m.data));
  for (Track& t : tracks) {
    if (t.clip != nullptr && !t.sounding) StartTrack(t, t.clip);
  }
  const double now = Time::unscaledTimeAsDouble();
  std::erase_if(waitingShots, [this, now](const WaitingShot& shot) {
    if (worker->IsMaking(shot.clip->Id())) return false;
    // Too late is worse than never: the moment it belonged to has passed.
    if (now - shot.askedAt <= OneShotWaitSeconds) {
      if (Mix_Chunk* chunk = Prepare(shot.clip)) PlayEffectChunk(chunk, shot.volume);
    }
    return true;
  });
}

void Audio::FinishBackgroundWork() {
  if (!worker) return;
  // One pass may not do: the first can open the device, which queues the preloads, and the next
  // then waits for these.
  do {
    worker->WaitIdle();
    PumpBackground();
  } while (open && worker->IsMakingAnything());
}

void Audio::Close() {
  // The thread goes first: nothing it makes is handed to a closed device.
  worker.reset();
  opening = false;
  waitingShots.clear();
  preloads.clear();
  if (!open) return;
  mix->HaltChannel(-1);
  mix->UnregisterAllEffects(PitchedChannel);
  FreeChunks();
  if (silentChunk != nullptr) mix->FreeChunk(silentChunk);
  silentChunk = nullptr;
  mix->CloseAudio();
  if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem = false;
  open = false;
  // The clips stay set, so a later Open starts the music again from the beginning.
  for (Track& t : tracks) t.sounding = false;
}

void Audio::FreeChunks() {
  for (auto& [id, c] : chunks) {
    if (c.chunk != nullptr) mix->FreeChunk(c.chunk);
  }
  chunks.clear();
}

void Audio::Convert(const AudioClipPtr& clip, std::vector<uint8_t>& out) const {
  // Resample to the device rate and copy into every device channel.
  const std::vector<float>& in = clip->Samples();
  out.clear();
  if (in.empty()) return;
  // Example: a 22050 Hz clip on a 44100 Hz device has ratio 0.5, so 100 samples become 200 frames;
  // frame 3 reads at 1.5, halfway between samples 1 and 2. The last frame reads at 99.5, where i +
  // 1 would be past the end and is cut to 99.
  const double ratio = double(clip->sampleRate()) / double(deviceRate);
  const auto frames = static_cast<size_t>(double(in.size()) / ratio);
  out.resize(frames * static_cast<size_t>(deviceChannels) * sizeof(int16_t));
  auto* samples = reinterpret_cast<int16_t*>(out.data());
  for (size_t f = 0; f < frames; ++f) {
    const double at = double(f) * ratio;
    const auto i = static_cast<size_t>(at);
    const float a = in[std::min(i, in.size() - 1)];
    const float b = in[std::min(i + 1, in.size() - 1)];
    const float v = static_cast<float>(a + (b - a) * (at - double(i)));
    const auto s = static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    for (int ch = 0; ch < deviceChannels; ++ch) samples[f * static_cast<size_t>(deviceChannels) + size_t(ch)] = s;
  }
}

Mix_Chunk* Audio::AddChunk(const AudioClipPtr& clip, std::vector<uint8_t> data) {
  // The chunk already there wins, as a channel may be playing from its data.
  if (auto it = chunks.find(clip->Id()); it != chunks.end()) return it->second.chunk;
  DeviceChunk c;
  c.clip = clip;
  c.data = std::move(data);
  // The chunk points into `data` without owning it. Moving the vector into the map keeps its
  // buffer, so the pointer stays good. An empty clip is stored with a null chunk, which saves
  // converting it again.
  if (!c.data.empty()) c.chunk = mix->QuickLoadRaw(c.data.data(), static_cast<Uint32>(c.data.size()));
  Mix_Chunk* chunk = c.chunk;
  chunks.emplace(clip->Id(), std::move(c));
  return chunk;
}

Mix_Chunk* Audio::Prepare(const AudioClipPtr& clip) {
  if (!open || clip == nullptr) return nullptr;
  if (auto it = chunks.find(clip->Id()); it != chunks.end()) return it->second.chunk;
  if (worker) {
    worker->Make(clip);
    return nullptr;
  }
  std::vector<uint8_t> data;
  Convert(clip, data);
  return AddChunk(clip, std::move(data));
}

// --- effects ---

void Audio::PlayOneShot(const AudioClipPtr& clip, float volume) {
  if (clip == nullptr) return;
  ++counters.oneShots;
  counters.lastOneShot = clip->name();
  Mix_Chunk* chunk = Prepare(clip);
  if (chunk != nullptr) {
    PlayEffectChunk(chunk, volume);
    return;
  }
  // Its clip is on the way (the device opening, or the clip being made).
  const bool coming = opening || (open && worker && worker->IsMaking(clip->Id()));
  if (coming && waitingShots.size() < MaxWaitingShots) {
    waitingShots.push_back({clip, volume, Time::unscaledTimeAsDouble()});
  }
}

void Audio::PlayEffectChunk(Mix_Chunk* chunk, float volume) {
  int channel = mix->GroupAvailable(EffectsGroup);
  if (channel < 0) {
    // Every voice busy: the oldest effect makes way.
    channel = mix->GroupOldest(EffectsGroup);
    if (channel < 0) return;
    mix->HaltChannel(channel);
  }
  // The effects volume is fixed in at the start: a later SetEffectsVolume reaches the pitched
  // channel but not shots already playing.
  mix->Volume(channel, MixVolume(volume * effectsVolume));
  mix->PlayChannel(channel, chunk, 0);
}

void Audio::StopAllEffects() {
  waitingShots.clear();
  if (open) mix->HaltGroup(EffectsGroup);
}

void Audio::SetEffectsVolume(float value) {
  effectsVolume = std::clamp(value, 0.0f, 1.0f);
  if (open) mix->Volume(PitchedChannel, MixVolume(effectsVolume));
}

int Audio::PlayingEffectCount() const {
  if (!open) return 0;
  int count = 0;
  for (int ch = ReservedChannels; ch < ChannelCount; ++ch) count += mix->Playing(ch) != 0 ? 1 : 0;
  return count;
}

// --- music ---

void Audio::StartTrack(Track& track, const AudioClipPtr& clip) {
  track.clip = clip;
  // `sounding` stays false while the clip is being made; TakeMadeClips looks for exactly that and
  // calls here again.
  track.sounding = false;
  Mix_Chunk* chunk = Prepare(clip);
  if (chunk == nullptr) return;  // starts when its clip is made
  ApplyTrackVolume(track);
  mix->PlayChannel(track.channel, chunk, -1);
  track.sounding = true;
  // PlayChannel starts the channel running, so a pause in force has to be set again.
  if (musicPaused) mix->Pause(track.channel);
}

void Audio::HaltTrack(Track& track) {
  if (open) mix->HaltChannel(track.channel);
  track = Track{nullptr, track.channel};
}

void Audio::ApplyTrackVolume(const Track& track) const {
  if (open) mix->Volume(track.channel, MixVolume(musicVolume * track.gain));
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
    // Set after HaltTrack, which resets them, and before StartTrack, which applies the gain to the
    // channel.
    now.gain = now.target = 1.0f;
    StartTrack(now, clip);
    return;
  }
  // Cross-fade: the old track fades out and stops, the new one fades in.
  if (now.clip != nullptr) {
    now.target = 0.0f;
    // The speed comes from the present gain, so a track at 0.4 fading over 2 s falls by 0.2 per
    // second and takes the full time; the floor keeps the speed above zero.
    now.speed = std::max(now.gain, 1e-3f) / fadeSeconds;
    now.stopAtSilence = true;
  }
  current = 1 - current;
  Track& next = tracks[current];
  // This channel may still hold a track fading out from an earlier change; it is cut off here.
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
  // The clip goes on playing at volume 0, so FadeInMusic brings it back further along, not where
  // it faded.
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
    mix->Pause(MusicChannelA);
    mix->Pause(MusicChannelB);
  }
}

void Audio::ResumeMusic() {
  musicPaused = false;
  if (open) {
    mix->Resume(MusicChannelA);
    mix->Resume(MusicChannelB);
  }
}

void Audio::SetMusicVolume(float value) {
  musicVolume = std::clamp(value, 0.0f, 1.0f);
  for (const Track& t : tracks) ApplyTrackVolume(t);
}

void Audio::OnFrame() {
  PumpBackground();
  // Background work goes on during a pause, but fades stand still and continue on resume.
  if (musicPaused) return;
  const float dt = Time::unscaledDeltaTime();
  for (Track& t : tracks) {
    if (t.clip == nullptr || t.gain == t.target) continue;
    // min and max stop at the target exactly, which lets the equality test above end the fade.
    t.gain = t.gain < t.target ? std::min(t.target, t.gain + t.speed * dt) : std::max(t.target, t.gain - t.speed * dt);
    ApplyTrackVolume(t);
    if (t.gain <= 0.0f && t.stopAtSilence) HaltTrack(t);
  }
}

// --- pitched effect ---

void Audio::StartPitched(const AudioClipPtr& clip, float pitch, float pitchStepPerLoop, float maxPitch) {
  // The old voice must be out of the mixer's hands before Start changes it.
  StopPitched();
  if (clip == nullptr) return;
  voice.Start(clip, deviceRate, pitch, pitchStepPerLoop, maxPitch);
  if (!open || silentChunk == nullptr) return;
  // The channel plays silence; the effect replaces it with the resampled clip.
  mix->RegisterEffect(PitchedChannel, PitchedEffect, nullptr, this);
  mix->Volume(PitchedChannel, MixVolume(effectsVolume));
  mix->PlayChannel(PitchedChannel, silentChunk, -1);
}

void Audio::StopPitched() {
  if (open) {
    mix->HaltChannel(PitchedChannel);
    mix->UnregisterAllEffects(PitchedChannel);  // waits for the mixer: no render runs after this
  }
  voice.Stop();
}

void Audio::PitchedEffect(int /*channel*/, void* stream, int length, void* self) {
  auto* audio = static_cast<Audio*>(self);
  const int channels = audio->deviceChannels;
  // `length` is in bytes: 4096 of them are 1024 frames of 16-bit stereo. The mixer calls this on
  // its own audio thread.
  const int frames = length / static_cast<int>(sizeof(int16_t)) / channels;
  audio->voice.Render(static_cast<int16_t*>(stream), frames, channels);
}

}  // namespace platform
