/*
 * Lists the members of the per-device record with the keys they are stored under. GameData nests
 * the user and setting records under keys of their own, so the three Describe functions together
 * define one stored text.
 */
#include "data/GameData.h"

namespace Tamberlin::Data {

// These keys are the saved format: a renamed key no longer finds its value in texts already
// stored.
void UserData::Describe(platform::Fields<UserData>& f) {
  f.Add("Money", &UserData::Money)
      .Add("RatingDone", &UserData::RatingDone)
      .Add("SessionPlayed", &UserData::SessionPlayed)
      .Add("LastTimeLogOut", &UserData::LastTimeLogOut)
      .Add("CurrentGameplaySceneIndex", &UserData::CurrentGameplaySceneIndex)
      .Add("isPlayScreenButtonShowed", &UserData::isPlayScreenButtonShowed)
      .Add("firstSession", &UserData::firstSession);
}

void SettingData::Describe(platform::Fields<SettingData>& f) {
  f.Add("MusicVolume", &SettingData::MusicVolume)
      .Add("SoundVolume", &SettingData::SoundVolume)
      .Add("Haptic", &SettingData::Haptic)
      .Add("HighPerformance", &SettingData::HighPerformance)
      .Add("EnablePN", &SettingData::EnablePN)
      .Add("RequestedPN", &SettingData::RequestedPN)
      .Add("AndroidPNIndexesV2", &SettingData::AndroidPNIndexesV2);
}

void GameData::Describe(platform::Fields<GameData>& f) {
  f.Add("User", &GameData::User).Add("Setting", &GameData::Setting);
}

}  // namespace Tamberlin::Data
