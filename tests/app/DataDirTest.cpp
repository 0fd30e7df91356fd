#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "data/Database.h"
#include "platform/data/Json.h"
#include "platform/data/Prefs.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

namespace {

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

ProcessResult RunQuenby(const std::string& arguments) {
  const std::string command = std::string(QUENBY_BINARY_DIR) + "/src/quenby " + arguments + " 2>&1";
  ProcessResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> MemberNames(const platform::Json& object) {
  std::vector<std::string> names;
  for (const auto& [key, value] : object.items()) names.push_back(key);
  return names;
}

}  // namespace

// The session starts once the logo has faded (3.6 s): runs that check the
// saved record play past it.
constexpr const char* PastTheLogo = "--headless --seconds 5 ";

TEST(DataDir, AFirstLaunchStoresThePerDeviceRecord) {
  TempFolder folder;
  const ProcessResult run = RunQuenby(std::string(PastTheLogo) + "--data-dir " + folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(folder.Exists("prefs.json")) << run.output;
  EXPECT_NE(run.output.find("GameData: first launch"), std::string::npos) << run.output;

  platform::Prefs prefs(folder.path());
  ASSERT_TRUE(prefs.HasKey("GameData"));
  platform::Json stored;
  std::string error;
  ASSERT_TRUE(platform::JsonFormat::TryParse(prefs.GetString("GameData"), stored, error)) << error;
  EXPECT_EQ(MemberNames(stored), (std::vector<std::string>{"User", "Setting"}));
  EXPECT_EQ(MemberNames(stored["User"]),
            (std::vector<std::string>{"Money", "RatingDone", "SessionPlayed", "LastTimeLogOut",
                                      "CurrentGameplaySceneIndex", "isPlayScreenButtonShowed", "firstSession"}));
  EXPECT_EQ(MemberNames(stored["Setting"]),
            (std::vector<std::string>{"MusicVolume", "SoundVolume", "Haptic", "HighPerformance", "EnablePN",
                                      "RequestedPN", "AndroidPNIndexesV2"}));
  EXPECT_EQ(stored["User"]["CurrentGameplaySceneIndex"], 0);
  EXPECT_EQ(stored["User"]["firstSession"], true);
  EXPECT_EQ(stored["User"]["SessionPlayed"], 1) << "the quit at the end counts";
  // The first launch asked for notifications and scheduled the come-back reminder.
  EXPECT_EQ(platform::JsonFormat::Dump(stored["Setting"]),
            R"({"MusicVolume":0.5,"SoundVolume":0.7,"Haptic":true,"HighPerformance":true,"EnablePN":true,)"
            R"("RequestedPN":true,"AndroidPNIndexesV2":{"RemindComeback":1}})");

  // A second launch reads the record and goes on from it.
  const ProcessResult second = RunQuenby(std::string(PastTheLogo) + "--data-dir " + folder.path());
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("GameData: read the stored record (sessions played 1"), std::string::npos)
      << second.output;
  platform::Json again;
  ASSERT_TRUE(platform::JsonFormat::TryParse(platform::Prefs(folder.path()).GetString("GameData"), again, error));
  EXPECT_EQ(again["User"]["SessionPlayed"], 2);
  EXPECT_EQ(again["Setting"]["AndroidPNIndexesV2"].size(), 1u) << "one reminder, rescheduled";
}

TEST(DataDir, AnUnreadablePreferencesFileIsKeptAsideAndSaidOnStderr) {
  TempFolder folder;
  folder.Write("prefs.json", "this is not a preferences file {");
  const ProcessResult run = RunQuenby(std::string(PastTheLogo) + "--data-dir " + folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("could not be read"), std::string::npos) << run.output;
  std::string aside;
  for (const std::string& name : folder.List()) {
    if (name.rfind("prefs.json.corrupt-", 0) == 0) aside = name;
  }
  ASSERT_FALSE(aside.empty()) << run.output;
  EXPECT_NE(run.output.find(aside), std::string::npos) << "the message names the kept file: " << run.output;
  EXPECT_EQ(folder.Read(aside), "this is not a preferences file {");
  EXPECT_TRUE(platform::Prefs(folder.path()).HasKey("GameData")) << "started fresh";
}

TEST(DataDir, AnUnreadableSavedRecordIsKeptAsideAndReplacedByDefaults) {
  TempFolder folder;
  {
    platform::Prefs prefs(folder.path());
    prefs.SetString("GameData", R"({"User": {"Money": "lots"}})");
    prefs.Flush();
  }
  const ProcessResult run = RunQuenby(std::string(PastTheLogo) + "--data-dir " + folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("the saved GameData could not be read"), std::string::npos) << run.output;
  std::string kept;
  for (const std::string& name : folder.List()) {
    if (name.rfind("GameData.unreadable-", 0) == 0) kept = name;
  }
  ASSERT_FALSE(kept.empty()) << run.output;
  EXPECT_EQ(folder.Read(kept), R"({"User": {"Money": "lots"}})");
  Tamberlin::Data::GameData data;
  std::string error;
  EXPECT_TRUE(Tamberlin::Data::Database::TryRead(platform::Prefs(folder.path()).GetString("GameData"), data, error))
      << error;
}
