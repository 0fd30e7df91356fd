#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Fields.h"
#include "util/SoundType.h"

// Audio clips are named; the audio player makes the clip of each name.
struct Bgm {
  std::string name;
  std::string track;
  static void Describe(platform::Fields<Bgm>& f);
};

struct Sfx {
  SoundType m_typeSound = SoundType::Button;
  std::string m_audioClip;
  const std::string& Audioclip() const { return m_audioClip; }
  static void Describe(platform::Fields<Sfx>& f);
};

class SoundConfig {
 public:
  std::vector<Bgm> ListBgm;
  std::vector<Sfx> ListSfx;
  std::map<std::string, std::string> animalSoundLookup;  // animal name → clip
  float volumeBgm = 0.5f;
  float volumeSfx = 1.0f;

  // The clip of `typeSound`, else the clip of Button; empty when there is
  // neither (or when ListSfx names a type twice, which is a data error).
  const std::string& GetAudio(SoundType typeSound);
  void ResetCache();
  // The clip of an animal's call, or none.
  const std::string* GetAnimalSoundClip(const std::string& animalName) const;
  // Whether each volume is in [0, 1] and ListSfx names each type once (and
  // none as None); writes the first fault to `error` ("volumeSfx: ...").
  bool Validate(std::string& error) const;
  // Whether every clip named is one `isClip` knows (the audio player's bank).
  bool ValidateClips(const std::function<bool(std::string_view)>& isClip, std::string& error) const;
  // Reads config/<name> and validates it; the error names the file and field.
  static bool TryLoad(std::string_view name, const std::function<bool(std::string_view)>& isClip, SoundConfig& out,
                      std::string& error);

  static void Describe(platform::Fields<SoundConfig>& f);

 private:
  // Whether ListSfx names each type once (what the cache needs).
  bool ValidateTypes(std::string& error) const;

  std::map<SoundType, std::string> dictAudioClip;
  bool cacheBuilt = false;
};
