/*
 * Shows a caller's message for `duration` seconds and then closes the panel through a delayed
 * call.
 */
#include "ui/PopupNotification.h"

#include <string>

#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/GUIManager.h"

void PopupNotification::Describe(platform::Fields<PopupNotification>& f) {
  f.Base<UIPanel>().Add("txtMessage", &PopupNotification::txtMessage);
}

PopupNotification* PopupNotification::Show(std::string_view message, float duration) {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  auto* panel = dynamic_cast<PopupNotification*>(gui->NewPanel(PanelId));
  if (panel == nullptr) return nullptr;
  panel->OnAppear();
  if (platform::ui::Text* text = panel->txtMessage.Get()) text->SetText(std::string(message));
  // Cancels a close still pending on this panel, so an earlier message's timer cannot cut this one
  // short.
  platform::Tweens::KillOwnedBy(*panel);
  platform::Tweens::DelayedCall(*panel, duration, [panel] { panel->Close(); });
  return panel;
}
