/*
 * Shows a popup of upgrade rows and keeps them current. Show asks the GUI manager for the panel,
 * records it in the shared instance reference and runs OnAppear, which selects the first tab or,
 * with no tab group, refreshes the rows directly. While events are registered, a row's state
 * change, a selection of tab 0 or a settled money change leads back to RefreshUpgradeItems.
 */
#include "ui/PopupPlayerManage.h"

#include "core/GameplayManager.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"
#include "ui/TabButton.h"
#include "ui/TabGroup.h"
#include "ui/UpgradeItem.h"

void PopupPlayerManage::Describe(platform::Fields<PopupPlayerManage>& f) {
  f.Base<UIPopupPanel>()
      .Add("closeButtons", &PopupPlayerManage::closeButtons)
      .Add("tabGroup", &PopupPlayerManage::tabGroup)
      .Add("upgradeItems", &PopupPlayerManage::upgradeItems);
}

PopupPlayerManage* PopupPlayerManage::Show() {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  // The cast gives null both when NewPanel returns nothing and when the panel is of another class,
  // so one test covers both.
  auto* popup = dynamic_cast<PopupPlayerManage*>(gui->NewPanel(PanelId));
  if (popup == nullptr) return nullptr;
  instance = popup;
  popup->OnAppear();
  return popup;
}

void PopupPlayerManage::OnAppear() {
  UIPopupPanel::OnAppear();
  if (TabGroup* tabs = tabGroup.Get()) {
    tabs->SelectTab(0);
  } else {
    // Without a tab group no TabSelected signal can bring the rows up to date, so it is done here.
    RefreshUpgradeItems();
  }
}

void PopupPlayerManage::RefreshUpgradeItems() {
  ++refreshes;
  for (const auto& ref : upgradeItems) {
    if (UpgradeItem* item = ref.Get()) item->UpdateState();
  }
}

void PopupPlayerManage::RegisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().AddListener(*this, [this] { Close(); });
  }
  for (const auto& ref : upgradeItems) {
    if (UpgradeItem* item = ref.Get()) {
      eventSubscriptions.Add(item->StateChanged().Subscribe([this] { RefreshUpgradeItems(); }));
    }
  }
  if (TabGroup* tabs = tabGroup.Get()) {
    eventSubscriptions.Add(tabs->TabSelected().Subscribe([this](int tab) {
      if (tab == 0) RefreshUpgradeItems();
    }));
  }
  // A burst of money changes refreshes once, a second after the last.
  if (GameplayManager* hub = GameplayManager::Instance()) {
    eventSubscriptions.Add(
        hub->Data().MoneyObservable().Skip(1).Throttle(1.0f).Subscribe([this] { RefreshUpgradeItems(); }));
  }
}

void PopupPlayerManage::UnregisterEvent() {
  eventSubscriptions.Clear();
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().RemoveListeners(*this);
  }
}

void PopupPlayerManage::Close() {
  UIPopupPanel::Close();
  // The reference is cleared only if it still points to this popup; a newer one recorded by Show
  // keeps its place.
  if (instance == this) instance.Reset();
}

void PopupPlayerManage::OnDestroy() {
  if (instance == this) instance.Reset();
  UIPopupPanel::OnDestroy();
}
