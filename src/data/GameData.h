#pragma once

#include <map>

#include "data/PushNotificationType.h"
#include "platform/data/DateTime.h"
#include "platform/data/Fields.h"

namespace Tamberlin::Data {

struct UserData {
  int Money = 0;  // kept in the stored text for older builds; the wallet is GameplayData's
  bool RatingDone = false;
  int SessionPlayed = 0;                                          // app quits
  platform::DateTime LastTimeLogOut = platform::DateTime::Now();  // reference of offline income
  int CurrentGameplaySceneIndex = 0;                              // the zone to load at launch
  bool isPlayScreenButtonShowed = false;                          // stored, unused
  bool firstSession = true;                                       // stored, unused

  static void Describe(platform::Fields<UserData>& f) {
    f.Add("Money", &UserData::Money)
        .Add("RatingDone", &UserData::RatingDone)
        .Add("SessionPlayed", &UserData::SessionPlayed)
        .Add("LastTimeLogOut", &UserData::LastTimeLogOut)
        .Add("CurrentGameplaySceneIndex", &UserData::CurrentGameplaySceneIndex)
        .Add("isPlayScreenButtonShowed", &UserData::isPlayScreenButtonShowed)
        .Add("firstSession", &UserData::firstSession);
  }
};

struct SettingData {
  float MusicVolume = 0.5f;
  float SoundVolume = 0.7f;
  bool Haptic = true;
  bool HighPerformance = true;                             // graphic quality
  bool EnablePN = false;                                   // notification channel registered
  bool RequestedPN = false;                                // notification permission requested
  std::map<PushNotificationType, int> AndroidPNIndexesV2;  // id of the scheduled notification of each kind

  static void Describe(platform::Fields<SettingData>& f) {
    f.Add("MusicVolume", &SettingData::MusicVolume)
        .Add("SoundVolume", &SettingData::SoundVolume)
        .Add("Haptic", &SettingData::Haptic)
        .Add("HighPerformance", &SettingData::HighPerformance)
        .Add("EnablePN", &SettingData::EnablePN)
        .Add("RequestedPN", &SettingData::RequestedPN)
        .Add("AndroidPNIndexesV2", &SettingData::AndroidPNIndexesV2);
  }
};

// The per-device record of the session, stored whole under "GameData".
struct GameData {
  UserData User;
  SettingData Setting;

  static void Describe(platform::Fields<GameData>& f) {
    f.Add("User", &GameData::User).Add("Setting", &GameData::Setting);
  }
};

}  // namespace Tamberlin::Data
