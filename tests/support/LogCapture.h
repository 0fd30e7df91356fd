#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace testing_support {

// Collects engine log lines while alive and keeps them off stderr.
class LogCapture {
 public:
  struct Line {
    platform::Log::Level level;
    std::string message;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const;
  size_t Count(platform::Log::Level level, std::string_view message) const;
  void Clear();

 private:
  platform::Log::Level previousThreshold;
};

}  // namespace testing_support
