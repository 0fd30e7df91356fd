/*
 * Passes a line to the sink, if set, and then to stderr when its level reaches the threshold.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/AppIdentity.h"

namespace platform {

void Log::Write(Level level, std::string_view message) {
  if (sink != nullptr) sink(level, message);
  if (level < threshold) return;
  static constexpr const char* LevelNames[] = {"debug", "info", "warning", "error", "off"};
  // A string_view need not end in a zero, hence the explicit length.
  std::fprintf(stderr, "%s %s: %.*s\n", AppIdentity::Current().logPrefix.c_str(), LevelNames[static_cast<int>(level)],
               static_cast<int>(message.size()), message.data());
}

}  // namespace platform
