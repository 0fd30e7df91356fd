#include "ui/UiPanelComponents.h"
#include "ui/MoneyLabel.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnim.h"
#include "ui/GUIManager.h"
#include "ui/NotificationOverlay.h"
#include "ui/OnOffToggleButton.h"
#include "ui/PanelAnim.h"
#include "ui/PanelCloseButton.h"
#include "ui/PopupInterNotif.h"
#include "ui/TabButton.h"
#include "ui/TabGroup.h"
#include "ui/UIEffectBubbling.h"
#include "ui/UILoading.h"
#include "ui/UIPanel.h"
#include "ui/UIPopupPanel.h"
#include "ui/VLButton.h"
#include "ui/PlayScreen.h"
#include "ui/PopupOfflineIncome.h"
#include "ui/PopupGift.h"
#include "ui/PopupSetting.h"
#include "ui/PopupPlayerManage.h"
#include "ui/PopupStaffManage.h"
#include "ui/PopupUpgrade.h"
#include "ui/PopupRating.h"
#include "ui/PopupNoInternet.h"
#include "ui/PopupNotification.h"
#include "ui/ShopButton.h"
#include "ui/JoystickTutorialPanel.h"
#include "ui/MoneyLabelContainer.h"
#include "ui/GiftIcon.h"
#include "ui/PlayerUpgradeButton.h"
#include "ui/NotificationIcon.h"
#include "ui/attention/AttentionDot.h"
#include "ui/RewardAnnouncementPanel.h"
#include "ui/RewardAnnouncementContainer.h"
#include "ui/FlyingObjectSwarmSpawner.h"
#include "ui/MoneyTween.h"
#include "ui/MoneyPool.h"
#include "ui/VolumeSlider.h"
#include "ui/PlayerMoveSpeedUpgradeItem.h"
#include "ui/PlayerHandCapUpgradeItem.h"
#include "ui/StaffMoveSpeedUpgradeItem.h"
#include "ui/StaffHandCapUpgradeItem.h"
#include "ui/StaffHireItem.h"

void RegisterUiPanelComponents(platform::ComponentRegistry& registry) {
  registry.Register<GUIManager>("GUIManager");
  registry.Register<MoneyLabel>("MoneyLabel");
  registry.Register<UIPanel>("UIPanel");
  registry.Register<UIPopupPanel>("UIPopupPanel");
  registry.Register<PanelAnim>("PanelAnim");
  registry.Register<ButtonAnim>("ButtonAnim");
  registry.Register<UILoading>("UILoading");
  registry.Register<NotificationOverlay>("NotificationOverlay");
  GUIManager::RegisterPanelClass("NotificationOverlay", NotificationOverlay::PanelId);
  registry.Register<PanelCloseButton>("PanelCloseButton");
  registry.Register<VLButton>("VLButton");
  registry.Register<TabGroup>("TabGroup");
  registry.Register<TabButton>("TabButton");
  registry.Register<OnOffToggleButton>("OnOffToggleButton");
  registry.Register<UIEffectBubbling>("UIEffectBubbling");
  registry.Register<PlayScreen>("PlayScreen");
  GUIManager::RegisterPanelClass("PlayScreen", PlayScreen::PanelId);
  registry.Register<PopupOfflineIncome>("PopupOfflineIncome");
  GUIManager::RegisterPanelClass("PopupOfflineIncome", PopupOfflineIncome::PanelId);
  registry.Register<PopupGift>("PopupGift");
  GUIManager::RegisterPanelClass("PopupGift", PopupGift::PanelId);
  registry.Register<PopupSetting>("PopupSetting");
  GUIManager::RegisterPanelClass("PopupSetting", PopupSetting::PanelId);
  registry.Register<PopupPlayerManage>("PopupPlayerManage");
  GUIManager::RegisterPanelClass("PopupPlayerManage", PopupPlayerManage::PanelId);
  registry.Register<PopupStaffManage>("PopupStaffManage");
  GUIManager::RegisterPanelClass("PopupStaffManage", UiPanelType::None);
  registry.Register<PopupUpgrade>("PopupUpgrade");
  GUIManager::RegisterPanelClass("PopupUpgrade", PopupUpgrade::PanelId);
  registry.Register<PopupRating>("PopupRating");
  GUIManager::RegisterPanelClass("PopupRating", PopupRating::PanelId);
  registry.Register<PopupNoInternet>("PopupNoInternet");
  GUIManager::RegisterPanelClass("PopupNoInternet", PopupNoInternet::PanelId);
  registry.Register<PopupNotification>("PopupNotification");
  GUIManager::RegisterPanelClass("PopupNotification", PopupNotification::PanelId);
  registry.Register<ShopButton>("ShopButton");
  registry.Register<JoystickTutorialPanel>("JoystickTutorialPanel");
  registry.Register<MoneyLabelContainer>("MoneyLabelContainer");
  registry.Register<GiftIcon>("GiftIcon");
  registry.Register<PlayerUpgradeButton>("PlayerUpgradeButton");
  registry.Register<NotificationIcon>("NotificationIcon");
  registry.Register<AttentionDot>("AttentionDot");
  registry.Register<RewardAnnouncementPanel>("RewardAnnouncementPanel");
  registry.Register<RewardAnnouncementContainer>("RewardAnnouncementContainer");
  registry.Register<FlyingObjectSwarmSpawner>("FlyingObjectSwarmSpawner");
  registry.Register<MoneyTween>("MoneyTween");
  registry.Register<MoneyPool>("MoneyPool");
  registry.Register<VolumeSlider>("VolumeSlider");
  registry.Register<PlayerMoveSpeedUpgradeItem>("PlayerMoveSpeedUpgradeItem");
  registry.Register<PlayerHandCapUpgradeItem>("PlayerHandCapUpgradeItem");
  registry.Register<StaffMoveSpeedUpgradeItem>("StaffMoveSpeedUpgradeItem");
  registry.Register<StaffHandCapUpgradeItem>("StaffHandCapUpgradeItem");
  registry.Register<StaffHireItem>("StaffHireItem");
  registry.Register<PopupInterNotif>("PopupInterNotif");
  GUIManager::RegisterPanelClass("PopupInterNotif", PopupInterNotif::PanelId);
}
