#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/UIPanel.h"
#include "util/MoneyUtils.h"

namespace platform {
class GameObject;
class Transform;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace platform

class MoneyLabelContainer;
class NotificationIcon;
class GiftIcon;
class PlayerUpgradeButton;

// The heads-up display over a zone: the money box, the settings, map and
// upgrade buttons, the gift countdown, the reward icon and the buff row.
class PlayScreen : public UIPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PlayScreen;

  platform::Ref<platform::ui::RectTransform> moneyContainerTransform;
  platform::Ref<platform::ui::Text> moneyLabel;
  platform::Ref<MoneyLabelContainer> moneyLabelContainer;
  platform::Ref<platform::ui::Button> settingButton;
  platform::Ref<platform::ui::Button> mapButton;
  platform::Ref<platform::ui::Button> playerUpgradeButton;
  platform::Ref<GiftIcon> giftIcon;
  platform::Ref<NotificationIcon> notificationIcon;
  platform::Ref<platform::Transform> buffContainer;
  platform::Ref<platform::Transform> joystickTutorialPlaceholder;
  platform::Prefab joystickTutorialPanelPrefab;
  platform::Ref<platform::GameObject> debugMoneyButton;
  platform::Ref<platform::GameObject> debugBuffButton;

  static void Describe(platform::Fields<PlayScreen>& f);
  // The shown play screen, or null.
  static PlayScreen* Instance() { return instance.Get(); }
  static PlayScreen* Show();

  UiPanelType GetID() const override { return PanelId; }
  void OnAppear() override;
  void OnDisappear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;

  MoneyLabelContainer* MoneyLabelContainerOf() const;
  NotificationIcon* NotificationIconOf() const;
  platform::Transform* BuffContainer() const;

  void SetMoneyLabel(int amount);
  void OnInsufficientMoney();
  void TryShakeMoneyLabel();
  void OnSettingButtonClicked();
  void OnMapButtonClicked();
  void OnPlayerUpgradeButtonClicked();
  // A new game shows the steering hint until the first press.
  void ShowJoystickTutorialIfNeeded();
  int ShakeCount() const { return shakes; }

 protected:
  void OnDestroy() override;

 private:
  void Init();

  static inline platform::Ref<PlayScreen> instance;
  platform::rx::CompositeDisposable eventSubscriptions;
  platform::Vector2 moneyBoxRest{0.0f};
  bool moneyBoxRestKnown = false;
  int shakes = 0;
  MoneyUtils::Buffer moneyBuffer{};
};
