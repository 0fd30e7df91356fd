/*
 * Shows the offline notice and schedules its own closing, with no input needed from the player.
 */
#include "ui/PopupNoInternet.h"

#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "ui/GUIManager.h"

void PopupNoInternet::Describe(platform::Fields<PopupNoInternet>& f) { f.Base<UIPanel>(); }

PopupNoInternet* PopupNoInternet::Show() {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  auto* panel = dynamic_cast<PopupNoInternet*>(gui->NewPanel(PanelId));
  if (panel == nullptr) return nullptr;
  panel->OnAppear();
  // Must precede the new delayed call, which it would otherwise cancel; an earlier pending close
  // is dropped.
  platform::Tweens::KillOwnedBy(*panel);
  platform::Tweens::DelayedCall(*panel, 3.0f, [panel] { panel->Close(); });
  return panel;
}
