#pragma once

#include "data/GameConfig.h"
#include "data/SoundConfig.h"
#include "data/UiConfig.h"
#include "platform/data/Fields.h"
#include "util/Singleton.h"

// The session's configuration holder. Its fields name configuration files
// ("audioCfg": "Sound.json") in the scene that holds it.
class ConfigManager : public Singleton<ConfigManager> {
 public:
  SoundConfig audioCfg;
  GameConfig gameCfg;
  UiConfig uiConfig;

  static void Describe(platform::Fields<ConfigManager>& f);
};
