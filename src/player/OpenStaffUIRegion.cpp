/*
 * Opens the staff popup for the hub's current gameplay scene; without a hub or a panel host
 * nothing opens, though the base class has counted the hold.
 */
#include "player/OpenStaffUIRegion.h"

#include "core/GameplayManager.h"
#include "core/IPanelHost.h"
#include "platform/data/Fields.h"

void OpenStaffUIRegion::Describe(platform::Fields<OpenStaffUIRegion>& f) { f.Base<OpenUIRegion>(); }

void OpenStaffUIRegion::OpenPopup() {
  GameplayManager* hub = GameplayManager::Instance();
  IPanelHost* panels = IPanelHost::Current();
  if (hub == nullptr || panels == nullptr) return;
  panels->ShowStaffManagePopup(static_cast<int>(hub->CurrentGameplayScene()));
}
