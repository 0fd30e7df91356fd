#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/SoundBank.h"
#include "platform/routine/Routine.h"
#include "platform/rx/Disposable.h"
#include "util/Singleton.h"
#include "util/SoundType.h"

// The game's audio player, one per session: effects by SoundType, animal
// calls by name, the music and the looping pitched money sound, at the volumes
// of the player's settings. Plays through the engine's Audio device.
class AudioAssistant : public Singleton<AudioAssistant> {
 public:
  // How long a played effect blocks the same effect from playing again.
  static constexpr float MixBufferClearInterval = 0.05f;

  // Plays `type` once, unless it already played within the current mix window.
  void Shot(SoundType type);
  void ShotAnimalSound(std::string_view animalName);

  // Music: tracks are the bank's ListBgm, by name.
  void PlayMusic(std::string_view name);
  void PlayRandomMusic();
  void CrossFade(std::string_view name, float seconds);
  void FadeOutMusic(float seconds);
  void FadeInMusic(float seconds);
  void Pause();
  void PlayAgain();

  // The pitched money sound: the clip of `type` looping, climbing in pitch a
  // little each time round, until StopPitchedSound, another start, or the
  // returned handle is disposed (dropping the handle does not stop it).
  platform::rx::Disposable StartPitchedSound(SoundType type);
  void StopPitchedSound();
  // Pitch the next pitched sound starts at (and the running one jumps to).
  void SetPitch(float pitch);

  // The player's settings, 0..1 each.
  void UpdateSoundSetting(float soundVolume, float musicVolume);
  // The volumes of the session's settings record; heard on every settings change.
  void UpdateSoundSetting();
  void SetSoundVolume(float value);
  void SetMusicVolume(float value);
  float SoundVolume() const { return soundVolume; }
  float MusicVolume() const { return musicVolume; }

  SoundBank& Bank() { return bank; }
  const SoundBank& Bank() const { return bank; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  class PitchedSoundNode;
  platform::Routine ClearMixBufferRepeatedly();
  void ApplyMusicVolume();
  void OnPitchedSoundDisposed(const PitchedSoundNode& node);

  // Mix levels of the generated sounds before the player's settings.
  static constexpr float BaseMusicVolume = 0.5f;
  static constexpr float BaseSfxVolume = 1.0f;
  static constexpr float PitchStepPerLoop = 0.04f;
  static constexpr float MaxPitch = 1.6f;

  SoundBank bank = SoundBank::Generated();
  std::bitset<SoundTypeCount> mixBuffer;
  float soundVolume = 1.0f;
  float musicVolume = 1.0f;
  float pitch = 1.0f;
  platform::rx::Disposable pitchedSound;
  const PitchedSoundNode* pitchedNode = nullptr;
};
