#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

void Log::Write(Level level, std::string_view message) {
  if (sink != nullptr) sink(level, message);
  if (level < threshold) return;
  static constexpr const char* LevelNames[] = {"debug", "info", "warning", "error", "off"};
  std::fprintf(stderr, "quenby %s: %.*s\n", LevelNames[static_cast<int>(level)], static_cast<int>(message.size()),
               message.data());
}

}  // namespace platform
