#pragma once

#include <cstdio>
#include <string>

#include "platform/data/Json.h"
#include "platform/services/IAnalytics.h"

namespace platform {

// Writes each event as one JSON line to "analytics.jsonl" in the data folder:
//   {"time":"2024-05-01T10:20:30.1234567+02:00","event":"game_session_played","params":{"name":"Carnivore"}}
// Lines are flushed as they are written, so a crash loses at most the line
// being written. A folder that cannot be written is logged once.
class FileAnalytics : public IAnalytics {
 public:
  static constexpr const char* FileName = "analytics.jsonl";

  explicit FileAnalytics(std::string folder);
  ~FileAnalytics() override;
  FileAnalytics(const FileAnalytics&) = delete;
  FileAnalytics& operator=(const FileAnalytics&) = delete;

  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
  // {"time":...,"user_property":"vlQuenby_AppVersion","value":"1.0"}
  void SetUserProperty(std::string_view name, std::string_view value) override;
  // {"time":...,"attribution":"event_video_reward_impression","params":{"impression_video":"Reward_UseBuff"}}
  void LogAttributionEvent(std::string_view name, std::string_view key, std::string_view value) override;
  std::string FilePath() const { return folder + "/" + FileName; }

 private:
  bool TryOpen();
  void Write(Json& line);

  std::string folder;
  std::FILE* file = nullptr;
  bool failed = false;
};

}  // namespace platform
