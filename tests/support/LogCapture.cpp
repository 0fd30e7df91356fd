/*
 * Gathers log messages into one list shared by the whole process, which the capture object clears
 * at both ends of its life, so a second capture started inside a first wipes what that one had
 * gathered.
 */
#include "support/LogCapture.h"

namespace testing_support {
namespace {

std::vector<LogCapture::Line>& Captured() {
  static std::vector<LogCapture::Line> lines;
  return lines;
}

void Collect(platform::Log::Level level, std::string_view message) {
  Captured().push_back({level, std::string(message)});
}

}  // namespace

LogCapture::LogCapture() : previousThreshold(platform::Log::Threshold()) {
  Captured().clear();
  // The list is emptied before the sink is set, so an earlier test's lines cannot be counted here.
  platform::Log::SetSink(Collect);
  platform::Log::SetThreshold(platform::Log::Level::Off);
}

LogCapture::~LogCapture() {
  platform::Log::SetSink(nullptr);
  platform::Log::SetThreshold(previousThreshold);
  Captured().clear();
}

const std::vector<LogCapture::Line>& LogCapture::Lines() const { return Captured(); }

size_t LogCapture::Count(platform::Log::Level level, std::string_view message) const {
  size_t count = 0;
  for (const Line& line : Captured()) {
    if (line.level == level && line.message == message) ++count;
  }
  return count;
}

void LogCapture::Clear() { Captured().clear(); }

}  // namespace testing_support
