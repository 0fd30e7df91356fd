/*
 * Checks that events are appended to analytics.jsonl as one JSON object per line, holding event,
 * params and time, and that an unwritable folder costs a single warning. The tests log through
 * short-lived FileAnalytics objects, then read the file back or count the captured log lines.
 */
#include "platform/services/FileAnalytics.h"

#include <sstream>

#include <gtest/gtest.h>

#include "platform/data/DateTime.h"
#include "platform/data/Json.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Parses each line on its own. A line that fails is reported but still pushed, so indexes keep
// matching line positions.
std::vector<platform::Json> Lines(const std::string& text) {
  std::vector<platform::Json> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    platform::Json json;
    std::string error;
    EXPECT_TRUE(platform::JsonFormat::TryParse(line, json, error)) << error << ": " << line;
    lines.push_back(json);
  }
  return lines;
}

TEST(FileAnalytics, EachEventIsOneJsonLineAppendedToTheFile) {
  testing_support::TempFolder folder;
  {
    // The test does not create the nested folder; logging has to. The scope ends this run before
    // the next one opens the same file.
    platform::FileAnalytics analytics(folder.path() + "/nested");
    analytics.LogEvent("vlQuenby_game_session_played",
                       {{"name", std::string("Carnivore")}, {"session_time", 12.5}, {"count", int64_t{3}}});
  }
  platform::FileAnalytics more(folder.path() + "/nested");
  more.LogEvent("second", {});
  const auto lines = Lines(folder.Read("nested/analytics.jsonl"));
  ASSERT_EQ(lines.size(), 2u) << "a new run appends";
  EXPECT_EQ(lines[0]["event"], "vlQuenby_game_session_played");
  EXPECT_EQ(lines[0]["params"]["name"], "Carnivore");
  EXPECT_EQ(lines[0]["params"]["session_time"], 12.5);
  EXPECT_EQ(lines[0]["params"]["count"], 3);
  platform::DateTime when;
  EXPECT_TRUE(platform::DateTime::TryParseIso8601(lines[0]["time"].get<std::string>(), when));
  EXPECT_EQ(lines[1]["event"], "second");
  EXPECT_TRUE(lines[1]["params"].empty());
}

TEST(FileAnalytics, AFolderThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
  testing_support::LogCapture log;
  testing_support::TempFolder folder;
  // A plain file takes the name, so no folder can be made at that path and both events below fail
  // to be written.
  folder.Write("blocker", "a file where the folder should be");
  platform::FileAnalytics analytics(folder.path() + "/blocker");
  analytics.LogEvent("a", {});
  analytics.LogEvent("b", {});
  size_t warnings = 0;
  for (const auto& line : log.Lines()) warnings += line.level == platform::Log::Level::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 1u);
}

}  // namespace
