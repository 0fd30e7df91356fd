/*
 * Binds the three configuration members to the keys a scene uses.
 */
#include "data/ConfigManager.h"

void ConfigManager::Describe(platform::Fields<ConfigManager>& f) {
  f.Add("audioCfg", &ConfigManager::audioCfg)
      .Add("gameCfg", &ConfigManager::gameCfg)
      .Add("uiConfig", &ConfigManager::uiConfig);
}
