#include "data/SoundConfig.h"

#include "util/VLDebug.h"

const std::string& SoundConfig::GetAudio(SoundType typeSound) {
  static const std::string none;
  if (!cacheBuilt) {
    cacheBuilt = true;
    std::string error;
    if (!Validate(error)) {
      VLDebug::LogError(error);
    } else {
      for (const Sfx& sfx : ListSfx) dictAudioClip.emplace(sfx.m_typeSound, sfx.m_audioClip);
    }
  }
  if (auto it = dictAudioClip.find(typeSound); it != dictAudioClip.end()) return it->second;
  if (auto it = dictAudioClip.find(SoundType::Button); it != dictAudioClip.end()) return it->second;
  return none;
}

void SoundConfig::ResetCache() {
  dictAudioClip.clear();
  cacheBuilt = false;
}

const std::string* SoundConfig::GetAnimalSoundClip(const std::string& animalName) const {
  auto it = animalSoundLookup.find(animalName);
  return it == animalSoundLookup.end() ? nullptr : &it->second;
}

bool SoundConfig::Validate(std::string& error) const {
  for (size_t i = 0; i < ListSfx.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (ListSfx[j].m_typeSound == ListSfx[i].m_typeSound) {
        error = "ListSfx[" + std::to_string(i) + "] repeats the sound " +
                std::string(platform::EnumName(ListSfx[i].m_typeSound)) + " of ListSfx[" + std::to_string(j) + "]";
        return false;
      }
    }
  }
  return true;
}

void Bgm::Describe(platform::Fields<Bgm>& f) { f.Add("name", &Bgm::name).Add("track", &Bgm::track); }

void Sfx::Describe(platform::Fields<Sfx>& f) {
  f.Add("m_typeSound", &Sfx::m_typeSound).Add("m_audioClip", &Sfx::m_audioClip);
}

void SoundConfig::Describe(platform::Fields<SoundConfig>& f) {
  f.Add("ListBgm", &SoundConfig::ListBgm)
      .Add("ListSfx", &SoundConfig::ListSfx)
      .Add("animalSoundLookup", &SoundConfig::animalSoundLookup)
      .Add("volumeBgm", &SoundConfig::volumeBgm)
      .Add("volumeSfx", &SoundConfig::volumeSfx);
}
