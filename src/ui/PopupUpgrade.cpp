/*
 * Shows upgrade rows together with the money held. Show obtains the panel, stores it in the static
 * reference and runs OnAppear, which refreshes the rows. Once events are registered, a change in
 * one row refreshes them all, while the money stream only rewrites the label.
 */
#include "ui/PopupUpgrade.h"

#include <string>

#include "core/GameplayManager.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/GUIManager.h"
#include "ui/UpgradeItem.h"

void PopupUpgrade::Describe(platform::Fields<PopupUpgrade>& f) {
  f.Base<UIPopupPanel>()
      .Add("closeButtons", &PopupUpgrade::closeButtons)
      .Add("moneyLabel", &PopupUpgrade::moneyLabel)
      .Add("upgradeItems", &PopupUpgrade::upgradeItems);
}

PopupUpgrade* PopupUpgrade::Show() {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  auto* popup = dynamic_cast<PopupUpgrade*>(gui->NewPanel(PanelId));
  if (popup == nullptr) return nullptr;
  instance = popup;
  popup->OnAppear();
  return popup;
}

void PopupUpgrade::OnAppear() {
  UIPopupPanel::OnAppear();
  Refresh();
}

void PopupUpgrade::Refresh() {
  for (const auto& ref : upgradeItems) {
    if (UpgradeItem* item = ref.Get()) item->UpdateState();
  }
}

void PopupUpgrade::RegisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().AddListener(*this, [this] { Close(); });
  }
  for (const auto& ref : upgradeItems) {
    if (UpgradeItem* item = ref.Get()) eventSubscriptions.Add(item->StateChanged().Subscribe([this] { Refresh(); }));
  }
  if (GameplayManager* hub = GameplayManager::Instance()) {
    // There is no Skip or Throttle here, so every value delivered goes straight to the label, the
    // first one included.
    eventSubscriptions.Add(hub->Data().MoneyObservable().Subscribe([this](int money) {
      // The label is looked up for each value instead of being captured as a raw pointer, so an
      // unset label is simply skipped.
      if (platform::ui::Text* label = moneyLabel.Get()) label->SetText(std::to_string(money));
    }));
  }
}

void PopupUpgrade::UnregisterEvent() {
  // Ends the callbacks that capture this, so no later row or money change reaches a popup that has
  // unregistered.
  eventSubscriptions.Clear();
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().RemoveListeners(*this);
  }
}

void PopupUpgrade::Close() {
  UIPopupPanel::Close();
  if (instance == this) instance.Reset();
}

void PopupUpgrade::OnDestroy() {
  if (instance == this) instance.Reset();
  UIPopupPanel::OnDestroy();
}
