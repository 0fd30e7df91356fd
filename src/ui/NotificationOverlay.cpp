#include "ui/NotificationOverlay.h"

#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GUIManager.h"

void NotificationOverlay::Describe(platform::Fields<NotificationOverlay>& f) {
  f.Base<UIPanel>()
      .Add("moneyLabelPoint", &NotificationOverlay::moneyLabelPoint)
      .Add("defaultPoint", &NotificationOverlay::defaultPoint);
}

NotificationOverlay* NotificationOverlay::Show() {
  // A zone loaded without the session (tests, tools) has no panels.
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  auto* overlay = dynamic_cast<NotificationOverlay*>(gui->NewPanel(PanelId));
  if (overlay == nullptr) return nullptr;
  instance = overlay;
  overlay->OnAppear();
  return overlay;
}

void NotificationOverlay::OnDisappear() {
  UIPanel::OnDisappear();
  if (instance == this) instance.Reset();
}

void NotificationOverlay::OnDestroy() {
  if (instance == this) instance.Reset();
}
