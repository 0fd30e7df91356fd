#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

// Kinds of local notification; the settings record keys their ids by these names.
enum class PushNotificationType : int32_t {
  None = 0,
  RemindComeback = 1,
  Total = 2,
};

inline constexpr platform::EnumEntry<PushNotificationType> PushNotificationTypeNames[] = {
    {PushNotificationType::None, "None"},
    {PushNotificationType::RemindComeback, "RemindComeback"},
    {PushNotificationType::Total, "Total"},
};
constexpr std::span<const platform::EnumEntry<PushNotificationType>> EnumEntries(PushNotificationType) {
  return PushNotificationTypeNames;
}
