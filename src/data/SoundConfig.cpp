/*
 * Loads the sound settings, checks them and answers which clip belongs to a sound. TryLoad reads
 * the record, then tests types and volumes, then tests the clip names against those the caller
 * knows. GetAudio copies ListSfx into a map on its first call and answers from that map
 * afterwards, so a later change to ListSfx shows only after ResetCache.
 */
#include "data/SoundConfig.h"

#include <utility>

#include "platform/data/ContentLibrary.h"
#include "util/VLDebug.h"

const std::string& SoundConfig::GetAudio(SoundType typeSound) {
  // The result is a reference, so the empty answer needs a string that outlives the call. The
  // other answers refer into the map and are valid until ResetCache clears it.
  static const std::string none;
  if (!cacheBuilt) {
    // Set before the check, so a list with repeats is logged once. The map then stays empty and
    // later calls return the empty string without logging again.
    cacheBuilt = true;
    std::string error;
    if (!ValidateTypes(error)) {
      VLDebug::LogError(error);
    } else {
      for (const Sfx& sfx : ListSfx) dictAudioClip.emplace(sfx.m_typeSound, sfx.m_audioClip);
    }
  }
  if (auto it = dictAudioClip.find(typeSound); it != dictAudioClip.end()) return it->second;
  if (auto it = dictAudioClip.find(SoundType::Button); it != dictAudioClip.end()) return it->second;
  return none;
}

// Both steps are needed. With the flag left set, lookups would find an empty map; with the map
// left full, emplace would keep the old clips, as it does not overwrite an existing key.
void SoundConfig::ResetCache() {
  dictAudioClip.clear();
  cacheBuilt = false;
}

const std::string* SoundConfig::GetAnimalSoundClip(const std::string& animalName) const {
  auto it = animalSoundLookup.find(animalName);
  return it == animalSoundLookup.end() ? nullptr : &it->second;
}

bool SoundConfig::ValidateTypes(std::string& error) const {
  for (size_t i = 0; i < ListSfx.size(); ++i) {
    // Compares an entry only with those before it, so a pair is tested once and the later one is
    // named as the repeat: equal types at 0 and 2 give "ListSfx[2] repeats the sound ... of
    // ListSfx[0]".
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

bool SoundConfig::Validate(std::string& error) const {
  if (!ValidateTypes(error)) return false;
  for (size_t i = 0; i < ListSfx.size(); ++i) {
    // ValidateTypes accepts a single None, so it is caught here; two of them are reported as a
    // repeat first.
    if (ListSfx[i].m_typeSound == SoundType::None) {
      error = "ListSfx[" + std::to_string(i) + "].m_typeSound: None is no sound";
      return false;
    }
  }
  for (const auto& [field, volume] : {std::pair{"volumeBgm", volumeBgm}, std::pair{"volumeSfx", volumeSfx}}) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    // Exactly 0 and exactly 1 pass.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
      error = std::string(field) + ": a volume is between 0 and 1, not " + platform::JsonFormat::FloatText(volume);
      return false;
    }
  }
  return true;
}

bool SoundConfig::ValidateClips(const std::function<bool(std::string_view)>& isClip, std::string& error) const {
  const auto known = [&](const std::string& field, const std::string& clip) {
    if (isClip(clip)) return true;
    error = field + ": no generated clip is called '" + clip + "'";
    return false;
  };
  for (size_t i = 0; i < ListBgm.size(); ++i) {
    if (!known("ListBgm[" + std::to_string(i) + "].track", ListBgm[i].track)) return false;
  }
  for (size_t i = 0; i < ListSfx.size(); ++i) {
    if (!known("ListSfx[" + std::to_string(i) + "].m_audioClip", ListSfx[i].m_audioClip)) return false;
  }
  for (const auto& [animal, clip] : animalSoundLookup) {
    if (!known("animalSoundLookup[\"" + animal + "\"]", clip)) return false;
  }
  return true;
}

bool SoundConfig::TryLoad(std::string_view name, const std::function<bool(std::string_view)>& isClip, SoundConfig& out,
                          std::string& error) {
  // The record is read straight into `out` before it is checked, so after a false return `out` may
  // hold refused values and should not be used.
  if (!platform::ContentLibrary::TryLoadConfig(name, out, error)) return false;
  std::string invalid;
  // The clips are looked at only once Validate has passed, so `invalid` holds a single fault,
  // which already starts with its field name.
  if (out.Validate(invalid) && out.ValidateClips(isClip, invalid)) return true;
  error = platform::ContentLibrary::ConfigPath(name) + ": field " + invalid;
  return false;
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
