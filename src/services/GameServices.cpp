/*
 * Starts the outside services once per object, in two steps. Init fills the attribution ids and
 * then initialises the services core; on a later frame OnDependenciesChecked opens the analytics
 * gate, starts remote configuration and sets two user properties. Code running between the two
 * steps still finds FirebaseInited false.
 */
#include "services/GameServices.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/data/DateTime.h"
#include "platform/data/Fields.h"
#include "services/AnalyticManager.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/RemoteConfigManager.h"
#include "services/ServicesCoreManager.h"
#include "services/UserProperties.h"
#include "util/VLDebug.h"

#include <ctime>

void GameServices::Describe(platform::Fields<GameServices>& f) {
  f.Add("servicesCoreManager", &GameServices::servicesCoreManager);
}

void GameServices::Init() {
  if (started) return;
  started = true;
  // The analytics suite answers its dependency check on a later frame.
  CallNextFrame([this] { OnDependenciesChecked(true); });
  AnalyticsRevenueAds::Init();
  if (ServicesCoreManager* core = servicesCoreManager.Get()) core->Initialize();
}

void GameServices::OnDependenciesChecked(bool available) {
  if (!available) {
    platform::Log::Error("the analytics suite is unavailable (dependency status: missing); playing without it");
    return;
  }
  // FirebaseInited needs both flags, and they are set before the user properties below because
  // analytics calls are dropped until the service has started.
  firebaseApp = true;
  _firebaseInited = true;
  if (RemoteConfigManager* remote = RemoteConfigManager::Instance()) remote->StartAsync();
  VLDebug::Log("the analytics suite has started", VlColor::Cyan);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0, so 1 is added: 1 January gives "1" and 1 February gives "32".
  AnalyticManager::SetFirebaseUserProperties(UserProperties::lastTimeLogin, std::to_string(local.tm_yday + 1));
  const GameManager* session = GameManager::DirectInstance();
  AnalyticManager::SetFirebaseUserProperties(UserProperties::gameVersion,
                                             session != nullptr ? session->gameSetting.gameVersion : "");
}
