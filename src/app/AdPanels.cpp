/*
 * Hands out one shared provider of advert panels, or none while the application quits, and
 * forwards its requests to the ui layer.
 */
#include "app/AdPanels.h"

#include "ui/GUIManager.h"
#include "ui/PopupInterNotif.h"
#include "ui/UIPanel.h"

IAdPanels* AdPanels::Find() {
  static AdPanels panels;
  return GUIManager::ApplicationIsQuitting() ? nullptr : &panels;
}

void AdPanels::ShowNoInternet() {
  GUIManager* gui = GUIManager::DirectInstance();
  // Without a GUI manager the notice is silently dropped.
  if (gui == nullptr) return;
  if (UIPanel* panel = gui->NewPanel(UiPanelType::PopupNoInternet)) panel->OnAppear();
}

bool AdPanels::ShowInterNotif(std::function<void()> onClose, int delay) {
  return PopupInterNotif::Show(std::move(onClose), delay);
}
