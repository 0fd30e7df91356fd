/*
 * Each call tests the one shared switch first and drops the message when it is off; a requested
 * colour is ignored.
 */
#include "util/VLDebug.h"

#include "platform/core/Log.h"

void VLDebug::Log(std::string_view message) {
  if (enabled) platform::Log::Info(message);
}

void VLDebug::Log(std::string_view message, VlColor /*color*/) { Log(message); }

void VLDebug::LogWarning(std::string_view message) {
  if (enabled) platform::Log::Warning(message);
}

void VLDebug::LogError(std::string_view message) {
  if (enabled) platform::Log::Error(message);
}
