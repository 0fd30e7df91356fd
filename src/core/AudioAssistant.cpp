/*
 * Resolves sounds to clips and sends them to the current Audio device, skipping playback when
 * there is none. A clip chosen through TryUseSelection comes first and the sound bank is the
 * fallback, except that a chosen music list replaces the bank's whole list. Each volume sent is
 * the player's setting times a base mix level, so a change to either one is sent again. The
 * pitched sound is tied to a disposable node, and stopping it means disposing that node.
 */
#include "core/AudioAssistant.h"

#include <algorithm>

#include "core/EventGlobalManager.h"
#include "core/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

using platform::Audio;

// Stops the pitched sound it belongs to when disposed, if that sound still plays.
class AudioAssistant::PitchedSoundNode final : public platform::rx::DisposableNode {
 public:
  explicit PitchedSoundNode(platform::Ref<AudioAssistant> owner) : owner(owner) {}

 protected:
  void OnDispose() override {
    // A handle can outlive the player, so the owner is looked up and checked here.
    if (AudioAssistant* a = owner.Get()) a->OnPitchedSoundDisposed(*this);
  }

 private:
  platform::Ref<AudioAssistant> owner;
};

void AudioAssistant::Awake() { Singleton<AudioAssistant>::Awake(); }

void AudioAssistant::OnEnable() {
  // A bit left set from before would silence that effect until the first clear.
  mixBuffer.reset();
  StartRoutine(ClearMixBufferRepeatedly());
  if (Audio* audio = Audio::Current()) {
    audio->SetEffectsVolume(soundVolume * baseSfxVolume);
    // Made on the audio's own thread while the logo shows, so no effect's
    // first play costs a frame (nothing is made without a sound device).
    for (int32_t i = 0; i < SoundTypeCount; ++i) audio->Preload(EffectClip(static_cast<SoundType>(i)));
  }
  ApplyMusicVolume();
  // With a session, its settings drive the volumes.
  if (EventGlobalManager* events = EventGlobalManager::DirectInstance()) {
    events->OnUpdateSetting.AddListener(*this,
                                        static_cast<void (AudioAssistant::*)()>(&AudioAssistant::UpdateSoundSetting));
  }
}

void AudioAssistant::OnDestroy() { StopPitchedSound(); }

platform::Routine AudioAssistant::ClearMixBufferRepeatedly() {
  for (;;) {
    // Unscaled time keeps the clearing going while game time is slowed or stopped.
    co_await platform::WaitUnscaled(MixBufferClearInterval);
    mixBuffer.reset();
  }
}

void AudioAssistant::Shot(SoundType type) {
  const auto i = static_cast<int32_t>(type);
  if (i < 0 || i >= SoundTypeCount) return;
  // The window follows the routine's beat, not the moment of play: an effect played 0.04 s into a
  // 0.05 s window can sound again about 0.01 s later.
  if (mixBuffer.test(static_cast<size_t>(i))) return;
  mixBuffer.set(static_cast<size_t>(i));
  if (Audio* audio = Audio::Current()) audio->PlayOneShot(EffectClip(type));
}

void AudioAssistant::ShotAnimalSound(std::string_view animalName) {
  const auto chosen = animalCalls.find(animalName);
  const platform::AudioClipPtr clip =
      chosen != animalCalls.end() ? chosen->second : bank.GetAnimalSoundClip(animalName);
  if (clip == nullptr) return;
  if (Audio* audio = Audio::Current()) audio->PlayOneShot(clip);
}

bool AudioAssistant::TryUseSelection(const Selection& selection, std::string& error) {
  const auto clipOf = [this, &error](const std::string& name, platform::AudioClipPtr& out) {
    out = bank.Clip(name);
    if (out == nullptr) error = "no generated clip is called '" + name + "'";
    return out != nullptr;
  };
  std::array<platform::AudioClipPtr, SoundTypeCount> chosenEffects;
  for (size_t i = 0; i < chosenEffects.size(); ++i) {
    // An empty name leaves the entry null, and EffectClip then falls back to the bank.
    if (!selection.effectClips[i].empty() && !clipOf(selection.effectClips[i], chosenEffects[i])) return false;
  }
  std::vector<Track> chosenMusic;
  for (const auto& [name, clipName] : selection.music) {
    Track track{name, nullptr};
    if (!clipOf(clipName, track.clip)) return false;
    chosenMusic.push_back(std::move(track));
  }
  std::map<std::string, platform::AudioClipPtr, std::less<>> chosenCalls;
  for (const auto& [animal, clipName] : selection.animalCalls) {
    if (!clipOf(clipName, chosenCalls[animal])) return false;
  }
  // Nothing is stored until every name has resolved, so a bad name leaves the previous sounds and
  // levels untouched.
  effects = std::move(chosenEffects);
  music = std::move(chosenMusic);
  animalCalls = std::move(chosenCalls);
  baseMusicVolume = std::clamp(selection.musicVolume, 0.0f, 1.0f);
  baseSfxVolume = std::clamp(selection.effectsVolume, 0.0f, 1.0f);
  // Sends the unchanged player setting with the new base level: 0.5 with a base of 0.8 gives 0.4.
  SetSoundVolume(soundVolume);
  ApplyMusicVolume();
  return true;
}

const platform::AudioClipPtr& AudioAssistant::EffectClip(SoundType type) const {
  // There is no range check here: `type` must be below SoundTypeCount, which the callers in this
  // class ensure first.
  const auto i = static_cast<size_t>(type);
  return effects[i] != nullptr ? effects[i] : bank.GetAudio(type);
}

platform::AudioClipPtr AudioAssistant::MusicClip(std::string_view name) const {
  for (const Track& track : music) {
    if (track.name == name) return track.clip;
  }
  if (!music.empty()) return nullptr;  // the configuration's list replaces the bank's
  for (const SoundBank::Bgm& bgm : bank.ListBgm()) {
    if (bgm.name == name) return bgm.track;
  }
  return nullptr;
}

void AudioAssistant::PlayMusic(std::string_view name) { CrossFade(name, 0.0f); }

void AudioAssistant::PlayRandomMusic() {
  if (!music.empty()) {
    // The draw must leave out its upper bound, which equals the size: three tracks need 0, 1 or 2.
    PlayMusic(music[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(music.size())))].name);
    return;
  }
  const auto& list = bank.ListBgm();
  if (list.empty()) return;
  PlayMusic(list[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list.size())))].name);
}

void AudioAssistant::CrossFade(std::string_view name, float seconds) {
  Audio* audio = Audio::Current();
  const platform::AudioClipPtr clip = MusicClip(name);
  // An unknown name returns before the device is touched, so the current music plays on.
  if (clip == nullptr || audio == nullptr) return;
  // Lifts an earlier Pause, so the new track does not start into paused music.
  audio->ResumeMusic();
  audio->PlayMusic(clip, seconds);
}

void AudioAssistant::FadeOutMusic(float seconds) {
  if (Audio* audio = Audio::Current()) audio->FadeOutMusic(seconds);
}

void AudioAssistant::FadeInMusic(float seconds) {
  if (Audio* audio = Audio::Current()) audio->FadeInMusic(seconds);
}

void AudioAssistant::Pause() {
  if (Audio* audio = Audio::Current()) audio->PauseMusic();
}

void AudioAssistant::PlayAgain() {
  if (Audio* audio = Audio::Current()) audio->ResumeMusic();
}

platform::rx::Disposable AudioAssistant::StartPitchedSound(SoundType type) {
  // Runs before the checks, so even a call that returns an empty handle ends the running sound.
  StopPitchedSound();
  Audio* audio = Audio::Current();
  const auto i = static_cast<int32_t>(type);
  if (audio == nullptr || i < 0 || i >= SoundTypeCount) return {};
  audio->StartPitched(EffectClip(type), pitch, PitchStepPerLoop, MaxPitch);
  auto node = std::make_shared<PitchedSoundNode>(platform::Ref<AudioAssistant>(this));
  // Serves only as the identity of the running sound; pitchedSound and the returned handle keep
  // the node itself alive.
  pitchedNode = node.get();
  pitchedSound = platform::rx::Disposable(std::move(node));
  return pitchedSound;
}

void AudioAssistant::StopPitchedSound() { pitchedSound.Dispose(); }

void AudioAssistant::OnPitchedSoundDisposed(const PitchedSoundNode& node) {
  // Only the node of the running sound may stop the device; one from an earlier start is ignored.
  if (&node != pitchedNode) return;
  pitchedNode = nullptr;
  if (Audio* audio = Audio::Current()) audio->StopPitched();
}

void AudioAssistant::SetPitch(float value) {
  pitch = std::clamp(value, 0.25f, 4.0f);
  // Without a running sound the value just waits for the next StartPitchedSound.
  if (Audio* audio = Audio::Current(); audio != nullptr && pitchedNode != nullptr) audio->SetPitch(pitch);
}

void AudioAssistant::UpdateSoundSetting() {
  // Without a session the volumes stay as they are.
  if (GameManager* session = GameManager::DirectInstance()) {
    UpdateSoundSetting(session->Setting().SoundVolume, session->Setting().MusicVolume);
  }
}

void AudioAssistant::UpdateSoundSetting(float sound, float music) {
  SetSoundVolume(sound);
  SetMusicVolume(music);
}

void AudioAssistant::SetSoundVolume(float value) {
  soundVolume = std::clamp(value, 0.0f, 1.0f);
  if (Audio* audio = Audio::Current()) audio->SetEffectsVolume(soundVolume * baseSfxVolume);
}

void AudioAssistant::SetMusicVolume(float value) {
  musicVolume = std::clamp(value, 0.0f, 1.0f);
  ApplyMusicVolume();
}

void AudioAssistant::ApplyMusicVolume() {
  if (Audio* audio = Audio::Current()) audio->SetMusicVolume(musicVolume * baseMusicVolume);
}
