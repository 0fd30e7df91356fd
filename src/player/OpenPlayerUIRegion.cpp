/*
 * Opens the player manage popup after a completed hold; the analytics event is logged even when
 * there is no panel host.
 */
#include "player/OpenPlayerUIRegion.h"

#include "core/IPanelHost.h"
#include "platform/data/Fields.h"
#include "services/AnalyticManager.h"

void OpenPlayerUIRegion::Describe(platform::Fields<OpenPlayerUIRegion>& f) { f.Base<OpenUIRegion>(); }

void OpenPlayerUIRegion::OpenPopup() {
  if (IPanelHost* panels = IPanelHost::Current()) panels->ShowPlayerManagePopup();
  AnalyticManager::LogEvent("open_player_upgrade_map");
}
