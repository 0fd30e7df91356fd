/*
 * Declares a popup with upgrade rows, a money label and close buttons, all bound by Describe.
 * Refresh is private: the rows are updated when the popup appears and when one of them reports a
 * change.
 */
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/UIPopupPanel.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

class UpgradeItem;

// A plain list of upgrade rows with the money held.
class PopupUpgrade : public UIPopupPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupUpgrade;

  std::vector<platform::Ref<platform::ui::Button>> closeButtons;
  platform::Ref<platform::ui::Text> moneyLabel;
  // Entries may be empty; the loops test each reference before using it.
  std::vector<platform::Ref<UpgradeItem>> upgradeItems;

  static void Describe(platform::Fields<PopupUpgrade>& f);
  static PopupUpgrade* Instance() { return instance.Get(); }
  static PopupUpgrade* Show();

  UiPanelType GetID() const override { return PanelId; }
  void OnAppear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;
  void Close() override;

 protected:
  void OnDestroy() override;

 private:
  void Refresh();

  // Set by Show and cleared by Close or OnDestroy, so callers of Instance() must expect null.
  static inline platform::Ref<PopupUpgrade> instance;
  platform::rx::CompositeDisposable eventSubscriptions;
};
