/*
 * Binds the session setting to the key it is read under.
 */
#include "data/GameConfig.h"

void GameConfig::Describe(platform::Fields<GameConfig>& f) {
  f.Add("MaxOfflineRemindMinute", &GameConfig::MaxOfflineRemindMinute);
}
