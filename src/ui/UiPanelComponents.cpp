/*
 * Ties the component classes of this layer to the string names they are registered under. Two of
 * them are also announced to GUIManager with their panel id, which links the class name to a panel
 * type. A new component of this layer needs its line here before it can be found by name.
 */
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

void RegisterUiPanelComponents(platform::ComponentRegistry& registry) {
  registry.Register<GUIManager>("GUIManager");
  registry.Register<MoneyLabel>("MoneyLabel");
  // The base class is registered as well, because a template with no panel class of its own uses
  // it and takes its type from the `id` field.
  registry.Register<UIPanel>("UIPanel");
  registry.Register<UIPopupPanel>("UIPopupPanel");
  registry.Register<PanelAnim>("PanelAnim");
  registry.Register<ButtonAnim>("ButtonAnim");
  registry.Register<UILoading>("UILoading");
  registry.Register<NotificationOverlay>("NotificationOverlay");
  // Repeats the name registered just above, so a rename has to change both strings.
  GUIManager::RegisterPanelClass("NotificationOverlay", NotificationOverlay::PanelId);
  registry.Register<PanelCloseButton>("PanelCloseButton");
  registry.Register<VLButton>("VLButton");
  registry.Register<TabGroup>("TabGroup");
  registry.Register<TabButton>("TabButton");
  registry.Register<OnOffToggleButton>("OnOffToggleButton");
  registry.Register<UIEffectBubbling>("UIEffectBubbling");
  registry.Register<PopupInterNotif>("PopupInterNotif");
  // The same pairing of class name and panel id as for NotificationOverlay.
  GUIManager::RegisterPanelClass("PopupInterNotif", PopupInterNotif::PanelId);
}
