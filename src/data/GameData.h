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

  static void Describe(platform::Fields<UserData>& f);
};

struct SettingData {
  float MusicVolume = 0.5f;
  float SoundVolume = 0.7f;
  bool Haptic = true;
  bool HighPerformance = true;                             // graphic quality
  bool EnablePN = false;                                   // notification channel registered
  bool RequestedPN = false;                                // notification permission requested
  std::map<PushNotificationType, int> AndroidPNIndexesV2;  // id of the scheduled notification of each kind

  static void Describe(platform::Fields<SettingData>& f);
};

// The per-device record of the session, stored whole under "GameData".
struct GameData {
  UserData User;
  SettingData Setting;

  static void Describe(platform::Fields<GameData>& f);
};

}  // namespace Tamberlin::Data
