#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "util/SoundType.h"

// The game's sounds, all synthesised: one short clip per SoundType, the calls
// of the animals by animal name, and gentle music loops. Generated once per
// run on first use and shared.
class SoundBank {
 public:
  struct Bgm {
    std::string name;
    platform::AudioClipPtr track;
  };

  static const SoundBank& Generated();

  // The clip of `type`; the Button clip for a type without one.
  const platform::AudioClipPtr& GetAudio(SoundType type) const;
  // The call of the animal named `animalName`, or null.
  platform::AudioClipPtr GetAnimalSoundClip(std::string_view animalName) const;
  // Adds or replaces the call played for `animalName`.
  void SetAnimalSound(std::string animalName, SoundType call);
  // The music loops, generated on first use.
  const std::vector<Bgm>& ListBgm() const;

 private:
  SoundBank() = default;
  void GenerateEffects();

  std::array<platform::AudioClipPtr, SoundTypeCount> clips;
  struct NameHash {
    using is_transparent = void;  // NOLINT(readability-identifier-naming): the standard's name
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, platform::AudioClipPtr, NameHash, std::equal_to<>> animalSounds;
};
