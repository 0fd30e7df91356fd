#pragma once

#include <map>
#include <string>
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
  // Whether ListSfx names each type once; writes the first repeat to `error`.
  bool Validate(std::string& error) const;

  static void Describe(platform::Fields<SoundConfig>& f);

 private:
  std::map<SoundType, std::string> dictAudioClip;
  bool cacheBuilt = false;
};
