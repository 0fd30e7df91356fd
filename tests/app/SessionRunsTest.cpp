// Two runs of the game on one data folder: the second goes on from the first.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "data/Database.h"
#include "platform/data/Prefs.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

std::string RunQuenby(const std::string& arguments, int& exitCode) {
  const std::string command = std::string(QUENBY_BINARY_DIR) + "/src/quenby " + arguments + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

TEST(SessionRuns, TheSecondRunReadsWhatTheFirstSaved) {
  testing_support::TempFolder folder;
  // Without adverts: the first app-open advert would hold the loading screen.
  const std::string arguments = "--headless --no-ads --seconds 20 --data-dir " + folder.path();
  int exitCode = -1;
  const std::string first = RunQuenby(arguments, exitCode);
  ASSERT_EQ(exitCode, 0) << first;
  EXPECT_NE(first.find("GameData: first launch"), std::string::npos) << first;
  EXPECT_NE(first.find("GameplayData: none stored, a new game begins"), std::string::npos) << first;

  std::unique_ptr<Tamberlin::Data::GameplayData> saved;
  {
    platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.path()));
    saved = Tamberlin::Data::Database::LoadGameplayData();
    platform::Prefs::Install(nullptr);
  }
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->zoneIdleTimes.size(), 3u);
  // The zone came up after the logo and the splash, about 4.5 s in.
  EXPECT_NEAR(saved->zoneIdleTimes[0], 15.5f, 1.0f);
  EXPECT_EQ(saved->zoneIdleTimes[0], saved->zoneIdleTimes[2]) << "every zone's clock ran";
  EXPECT_TRUE(saved->IsZoneVisited(0));

  const std::string second = RunQuenby(arguments, exitCode);
  ASSERT_EQ(exitCode, 0) << second;
  EXPECT_NE(second.find("GameData: read the stored record (sessions played 1, zone 0"), std::string::npos) << second;
  // The first run's guided start granted its 30 and moved on to the lion site.
  const std::regex gameplay(
      R"(GameplayData: read the stored record \(money 30, progress 1, zones unlocked 0b1, visited 0b1, idle ([0-9.]+) s)");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(second, match, gameplay)) << second;
  EXPECT_NEAR(std::stof(match[1].str()), saved->zoneIdleTimes[0], 0.06f);
  EXPECT_EQ(second.find("notification(s) came due"), std::string::npos) << "the reminder is 12.5 h away";
}

}  // namespace

namespace {

// A window asked to close (its button, Ctrl+Q, or the system) ends the main
// loop the same way: the quit path runs and the game exits cleanly.
TEST(SessionRuns, QuittingAWindowedGameSavesAndExitsCleanly) {
  testing_support::TempFolder folder;
  const std::string binary = std::string(QUENBY_BINARY_DIR) + "/src/quenby";
  std::vector<std::string> args = {binary, "--data-dir", folder.path()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);

  // Wait until the session has saved its first record, then a little more.
  for (int i = 0; i < 600 && !folder.Exists("prefs.json"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.path()));
  const auto stored = Tamberlin::Data::Database::LoadData();
  platform::Prefs::Install(nullptr);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->User.SessionPlayed, 1) << "the quit was counted and saved";
}

}  // namespace
