#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "ui/UIPopupPanel.h"
#include "util/MoneyUtils.h"

namespace platform {
class Routine;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace platform

// The income earned while the game was closed, offered on return: claimed as
// it is, or three times over for an advert. The whole amount is credited (and
// saved) at the claim; the counter then runs down to zero as the coins fly.
class PopupOfflineIncome : public UIPopupPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupOfflineIncome;
  static constexpr int extraMultiplier = 3;

  platform::Ref<platform::ui::Text> rewardAmountText;
  platform::Ref<platform::ui::Button> claimExtraButton;
  platform::Ref<platform::ui::Button> claimNormalButton;

  static void Describe(platform::Fields<PopupOfflineIncome>& f);
  static PopupOfflineIncome* Instance() { return instance.Get(); }
  static PopupOfflineIncome* Show(int incomeAmount);

  // The amounts the counter runs down by: at most 30 steps of ceil(A / 30).
  static std::vector<int> PayoutSteps(int amount);

  UiPanelType GetID() const override { return PanelId; }
  void OnAppear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;
  void Close() override;
  // Backing out still takes the income: nothing offered is lost.
  void OnBackPressed() override { ClaimNormal(); }
  int IncomeAmount() const { return incomeAmount; }
  bool Claimed() const { return claimed; }
  void ClaimNormal();
  void ClaimExtra();

 protected:
  void OnDestroy() override;

 private:
  void Initialize(int amount);
  void MarkClaimed();
  void Claim(int amount, float pause);
  platform::Routine ShowNormalButtonLater();
  platform::Routine RunDownCounter(int amount, float pause);
  void WriteAmount(int amount);

  static inline platform::Ref<PopupOfflineIncome> instance;
  int incomeAmount = 0;
  bool claimed = false;
  MoneyUtils::Buffer amountBuffer{};
};
