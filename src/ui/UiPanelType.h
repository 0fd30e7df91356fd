/*
 * Numbers the panel types, gives each its text name and derives the layer of a panel from that
 * name. The enum, the name table and KindOf depend on each other: KindOf looks the name up through
 * the table, so a type's spelling there decides its layer. A new type needs both an enumerator and
 * a table entry.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/data/EnumNames.h"

// Every screen, popup and overlay of the game.
enum class UiPanelType : int32_t {
  // The values are written out, so adding or removing a type does not shift the numbers of the
  // others.
  None = 0,
  MainScreen = 1,
  PopupSetting = 2,
  PopupUpgrade = 3,
  PopupNoInternet = 4,
  PopupWarning = 5,
  PlayScreen = 6,
  Reserved7 = 7,  // no panel uses it
  PopupStaffCarnivore = 8,
  PopupStaffHerbivore = 9,
  PopupStaffMarine = 10,
  PopupPlayerManage = 11,
  PopupGoToNextZonePrompt = 12,
  PopupGift = 13,
  PopupMap = 14,
  PopupRating = 15,
  PopupOfflineIncome = 16,
  NotificationOverlay = 17,
  PopupNotification = 18,
  PopupOnlineReward = 19,
  PopupSelectZone = 20,
  PopupInterNotif = 21,
  VL_Place_Holder = 22,
};

// One entry for each enumerator, in the same order. Changing a text here can also change what
// KindOf returns for that type.
inline constexpr platform::EnumEntry<UiPanelType> UiPanelTypeNames[] = {
    {UiPanelType::None, "None"},
    {UiPanelType::MainScreen, "MainScreen"},
    {UiPanelType::PopupSetting, "PopupSetting"},
    {UiPanelType::PopupUpgrade, "PopupUpgrade"},
    {UiPanelType::PopupNoInternet, "PopupNoInternet"},
    {UiPanelType::PopupWarning, "PopupWarning"},
    {UiPanelType::PlayScreen, "PlayScreen"},
    {UiPanelType::Reserved7, "Reserved7"},
    {UiPanelType::PopupStaffCarnivore, "PopupStaffCarnivore"},
    {UiPanelType::PopupStaffHerbivore, "PopupStaffHerbivore"},
    {UiPanelType::PopupStaffMarine, "PopupStaffMarine"},
    {UiPanelType::PopupPlayerManage, "PopupPlayerManage"},
    {UiPanelType::PopupGoToNextZonePrompt, "PopupGoToNextZonePrompt"},
    {UiPanelType::PopupGift, "PopupGift"},
    {UiPanelType::PopupMap, "PopupMap"},
    {UiPanelType::PopupRating, "PopupRating"},
    {UiPanelType::PopupOfflineIncome, "PopupOfflineIncome"},
    {UiPanelType::NotificationOverlay, "NotificationOverlay"},
    {UiPanelType::PopupNotification, "PopupNotification"},
    {UiPanelType::PopupOnlineReward, "PopupOnlineReward"},
    {UiPanelType::PopupSelectZone, "PopupSelectZone"},
    {UiPanelType::PopupInterNotif, "PopupInterNotif"},
    {UiPanelType::VL_Place_Holder, "VL_Place_Holder"},
};
// The argument has no name because only its type matters: it selects this overload for
// UiPanelType.
constexpr std::span<const platform::EnumEntry<UiPanelType>> EnumEntries(UiPanelType) { return UiPanelTypeNames; }

// Which layer a panel type lives on, read from its name: "Screen" first, then
// "Popup", then "Noti" (so PopupNotification is a popup).
enum class UiPanelKind { None = 0, Screen = 1, Popup = 2, Notification = 3 };

// PlayScreen gives Screen, PopupMap gives Popup and NotificationOverlay gives Notification. Names
// with none of the three words, such as Reserved7, give None. The search is case-sensitive.
constexpr UiPanelKind KindOf(UiPanelType type) {
  const std::string_view name = platform::EnumName(type);
  if (name.find("Screen") != std::string_view::npos) return UiPanelKind::Screen;
  // Must stay ahead of the "Noti" test: PopupInterNotif contains both words and belongs with the
  // popups.
  if (name.find("Popup") != std::string_view::npos) return UiPanelKind::Popup;
  if (name.find("Noti") != std::string_view::npos) return UiPanelKind::Notification;
  return UiPanelKind::None;
}
