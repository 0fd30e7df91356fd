#pragma once

#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"
#include "ui/UIPopupPanel.h"
#include "util/MoneyUtils.h"

namespace platform {
class GameObject;
class Routine;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace platform

// The repeating gift: while its countdown runs the popup shows the time left
// and the amount; then the box opens and the gift is claimed, or doubled for
// an advert. The gift is credited (and saved) at the claim, once; the coins
// then fly and the popup closes with a new countdown started.
class PopupGift : public UIPopupPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupGift;

  std::vector<platform::Ref<platform::ui::Button>> closeButtons;
  platform::Ref<platform::GameObject> waitLayer;
  platform::Ref<platform::GameObject> claimLayer;
  platform::Ref<platform::ui::Text> countdownLabel;
  platform::Ref<platform::ui::RectTransform> giftIconBackgroundGlowRectTransform;
  platform::Ref<platform::ui::RectTransform> giftIconRectTransform;
  platform::Ref<platform::ui::RectTransform> giftCapRectTransform;
  platform::Ref<platform::ui::RectTransform> giftCapAnimFromPositionTransform;
  platform::Ref<platform::ui::RectTransform> giftCapAnimToPositionTransform;
  platform::Ref<platform::ui::Text> giftAmountLabelCountdownLayer;
  platform::Ref<platform::ui::Text> giftAmountLabelClaimLayer;
  platform::Ref<platform::ui::Button> claimExtraButton;
  platform::Ref<platform::ui::Button> claimNormalButton;

  static void Describe(platform::Fields<PopupGift>& f);
  static PopupGift* Instance() { return instance.Get(); }
  // Opens it when the player asked (`forceShow`) or when the zone allows a gift popup now.
  static PopupGift* Show(bool forceShow);

  UiPanelType GetID() const override { return PanelId; }
  void OnAppear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;
  void Close() override;
  bool HasReward() const { return hasReward; }
  bool IsClaiming() const { return claiming; }
  void ClaimNormal();
  void ClaimExtra();

 protected:
  void OnDestroy() override;

 private:
  void Init();
  void TransitionToClaimState();
  void Claim(bool extra);
  void OnClaimShown();
  platform::Routine ShowNormalButtonLater();

  static inline platform::Ref<PopupGift> instance;
  bool hasReward = false;
  bool claiming = false;
  platform::rx::Disposable timerSubscription;
  std::array<char, 8> countdownBuffer{};
  int lastSeconds = -1;
  MoneyUtils::Buffer amountBuffer{};
};
