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

TEST(DataDir, AFirstLaunchStoresTheDefaultPerDeviceRecord) {
  TempFolder folder;
  const ProcessResult run = RunQuenby("--headless --frames 30 --data-dir " + folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(folder.Exists("prefs.json")) << run.output;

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
  EXPECT_EQ(platform::JsonFormat::Dump(stored["Setting"]),
            R"({"MusicVolume":0.5,"SoundVolume":0.7,"Haptic":true,"HighPerformance":true,"EnablePN":false,)"
            R"("RequestedPN":false,"AndroidPNIndexesV2":{}})");

  // A second launch finds the record and keeps it.
  const std::string first = prefs.GetString("GameData");
  ASSERT_EQ(RunQuenby("--headless --frames 1 --data-dir " + folder.path()).exitCode, 0);
  EXPECT_EQ(platform::Prefs(folder.path()).GetString("GameData"), first);
}

TEST(DataDir, AnUnreadablePreferencesFileIsKeptAsideAndSaidOnStderr) {
  TempFolder folder;
  folder.Write("prefs.json", "this is not a preferences file {");
  const ProcessResult run = RunQuenby("--headless --frames 30 --data-dir " + folder.path());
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
  const ProcessResult run = RunQuenby("--headless --frames 1 --data-dir " + folder.path());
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
