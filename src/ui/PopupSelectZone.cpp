/*
 * Shows the list of zones and holds an attention group while the popup object lives. Awake creates
 * the group; Show records the panel and calls OnAppear, which hands the rows their zone index.
 * Later updates go through UpdateItemStates, which also runs when the application returns from a
 * pause.
 */
#include "ui/PopupSelectZone.h"

#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"
#include "ui/ZoneNavigationItem.h"
#include "ui/attention/DynamicAttentionGroup.h"

void PopupSelectZone::Describe(platform::Fields<PopupSelectZone>& f) {
  f.Base<UIPopupPanel>()
      .Add("zoneNavigationItems", &PopupSelectZone::zoneNavigationItems)
      .Add("closeButtons", &PopupSelectZone::closeButtons);
}

// Defined here, where DynamicAttentionGroup is a complete type. The header only forward-declares
// it, and a unique_ptr needs the full type to delete its object.
PopupSelectZone::PopupSelectZone() = default;
PopupSelectZone::~PopupSelectZone() = default;

PopupSelectZone* PopupSelectZone::Show() {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  auto* popup = dynamic_cast<PopupSelectZone*>(gui->NewPanel(PanelId));
  if (popup == nullptr) return nullptr;
  instance = popup;
  popup->OnAppear();
  return popup;
}

void PopupSelectZone::Awake() {
  UIPopupPanel::Awake();
  attentionGroup = std::make_unique<DynamicAttentionGroup>(AttentionHelper::GetGroupIdentifier<PopupSelectZone>(),
                                                           std::nullopt);
}

void PopupSelectZone::OnAppear() {
  // Set here as well as in Show, so the reference is in place before the base class and the rows
  // run, whoever calls OnAppear.
  instance = this;
  UIPopupPanel::OnAppear();
  for (size_t i = 0; i < zoneNavigationItems.size(); ++i) {
    // The list position is the zone number, so an empty slot does not shift the rows after it:
    // with slot 1 empty, slot 2 still gets Init(2).
    if (ZoneNavigationItem* row = zoneNavigationItems[i].Get()) row->Init(static_cast<int>(i));
  }
}

void PopupSelectZone::UpdateItemStates() {
  for (const auto& ref : zoneNavigationItems) {
    if (ZoneNavigationItem* row = ref.Get()) row->UpdateState();
  }
}

void PopupSelectZone::OnApplicationPause(bool paused) {
  // Back from the background: the other zones have gathered income meanwhile.
  if (!paused) UpdateItemStates();
}

void PopupSelectZone::RegisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().AddListener(*this, [this] { Close(); });
  }
}

void PopupSelectZone::UnregisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().RemoveListeners(*this);
  }
}

void PopupSelectZone::Close() {
  // Cleared before the base Close, so code run from there no longer finds this popup through
  // Instance().
  if (instance == this) instance.Reset();
  UIPopupPanel::Close();
}

void PopupSelectZone::OnDestroy() {
  if (instance == this) instance.Reset();
  // The test covers destruction without a group, as when Awake never ran.
  if (attentionGroup) attentionGroup->Dispose();
  attentionGroup.reset();
  UIPopupPanel::OnDestroy();
}
