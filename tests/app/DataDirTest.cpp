/*
 * Runs the built game as a child process against throwaway folders and judges it by its exit code,
 * its output and the files it leaves behind. Each test prepares a folder, calls RunQuenby, which
 * returns once the process has ended, and then opens the folder itself through Prefs, JsonFormat
 * or Database. Some tests expect the game to start and store a record, setting damaged data aside
 * under a new name. The others expect it to refuse to start and leave the folder as it was. No
 * state passes between tests, since each makes its own TempFolder.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "data/Database.h"
#include "platform/data/Json.h"
#include "platform/data/Prefs.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

namespace {

// The exit code stays -1 when no pipe could be opened or the command did not end by a normal exit.
// That value also meets a check for "not 0", so tests that expect a refusal look for its message
// in the output as well.
struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

ProcessResult RunQuenby(const std::string& arguments, const std::string& environment = {}) {
  // The line goes through the shell, so an environment of "NAME=value" in front of the program
  // applies to this one run only. Nothing is quoted: paths passed in must be free of spaces and
  // shell characters. popen captures stdout alone, hence the 2>&1 that folds stderr into it.
  const std::string command = environment + (environment.empty() ? "" : " ") + std::string(QUENBY_BINARY_DIR) +
                              "/src/quenby " + arguments + " 2>&1";
  ProcessResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  // pclose waits for the process, so its files can be read once this function returns. It yields a
  // wait status rather than an exit code, which is why the macros take it apart.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Names come in the order the object yields them, so comparing with a list checks the order of
// members too, and a missing or extra one fails.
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
  // The end of the kept file's name is not known beforehand, so the folder is searched by prefix;
  // rfind with position 0 matches only at the start of a name.
  for (const std::string& name : folder.List()) {
    if (name.rfind("prefs.json.corrupt-", 0) == 0) aside = name;
  }
  ASSERT_FALSE(aside.empty()) << run.output;
  EXPECT_NE(run.output.find(aside), std::string::npos) << "the message names the kept file: " << run.output;
  EXPECT_EQ(folder.Read(aside), "this is not a preferences file {");
  EXPECT_TRUE(platform::Prefs(folder.path()).HasKey("GameData")) << "started fresh";
}

TEST(DataDir, AnUnreadableSavedRecordIsKeptAsideAndReplacedByDefaults) {
  // A number beyond a double once aborted every start.
  for (const char* text : {R"({"User": {"Money": 1e400}})", R"({"User": {"Money": 3)"}) {
    // The first text is well-formed JSON whose number exceeds the largest double, about 1.8e308;
    // the second breaks off before its closing braces. A new folder for each keeps the file set
    // aside in one round from satisfying the search in the next.
    TempFolder folder;
    {
      // The preferences file itself is valid here and only the string stored under GameData is
      // damaged. The block ends this Prefs object before the game opens the same folder.
      platform::Prefs prefs(folder.path());
      prefs.SetString("GameData", text);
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
    EXPECT_EQ(folder.Read(kept), text);
    // Reading the replacement through the game's own reader shows that it is a usable record, not
    // merely that the key exists.
    Tamberlin::Data::GameData data;
    std::string error;
    EXPECT_TRUE(Tamberlin::Data::Database::TryRead(platform::Prefs(folder.path()).GetString("GameData"), data, error))
        << error;
  }
}

TEST(DataDir, ADamagedMemberOfASavedRecordTakesItsDefaultAndTheRestPlaysOn) {
  TempFolder folder;
  const std::string text = R"({"User": {"Money": "lots", "SessionPlayed": 6}})";
  {
    platform::Prefs prefs(folder.path());
    prefs.SetString("GameData", text);
    prefs.Flush();
  }
  const ProcessResult run = RunQuenby(std::string(PastTheLogo) + "--data-dir " + folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("the saved GameData: field 'User.Money': expected an integer, got a string; it takes "
                            "its default"),
            std::string::npos)
      << run.output;
  // The original text is kept even though only one member was replaced, so the unreadable value is
  // not lost.
  std::string kept;
  for (const std::string& name : folder.List()) {
    if (name.rfind("GameData.unreadable-", 0) == 0) kept = name;
  }
  ASSERT_FALSE(kept.empty()) << run.output;
  EXPECT_EQ(folder.Read(kept), text);
  platform::Json stored;
  std::string error;
  ASSERT_TRUE(platform::JsonFormat::TryParse(platform::Prefs(folder.path()).GetString("GameData"), stored, error));
  EXPECT_EQ(stored["User"]["SessionPlayed"], 7) << "the count went on from the saved 6";
}

TEST(DataDir, AFolderThatCannotBeWrittenStopsTheGameBeforeItPlays) {
  TempFolder folder;
  // A regular file in the place of a folder blocks the path for root as well, so this test needs
  // no check of the user.
  folder.Write("a-file", "not a folder");
  struct Case {
    const char* what;
    std::string arguments;
    std::string environment;
  };
  const Case cases[] = {
      {"a file", "--data-dir " + (folder / "a-file"), ""},
      {"a folder below a file", "--data-dir " + (folder / "a-file/saves"), ""},
      {"the default folder below a file", "", "XDG_DATA_HOME=" + (folder / "a-file")},
      {"the sandbox below a file", "--demo slice --data-dir " + (folder / "a-file"), ""},
  };
  // The third case passes no --data-dir, so the folder comes from XDG_DATA_HOME. A start that
  // loads the record prints a line beginning "GameData:", as the first launch does, so the absence
  // of that text shows the refusal came earlier.
  for (const Case& c : cases) {
    const ProcessResult run = RunQuenby(std::string(PastTheLogo) + c.arguments, c.environment);
    EXPECT_NE(run.exitCode, 0) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find("cannot start: the data folder"), std::string::npos) << c.what << ": " << run.output;
    EXPECT_EQ(run.output.find("GameData:"), std::string::npos) << c.what << ": it played: " << run.output;
  }
  EXPECT_EQ(folder.Read("a-file"), "not a folder");
}

TEST(DataDir, AReadOnlyFolderStopsTheGameBeforeItPlays) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root from writing";
  TempFolder folder;
  folder.Write("saves/keep.txt", "x");
  // Read and execute let the folder be listed and entered, but no file can be created in it.
  std::filesystem::permissions(folder / "saves",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const ProcessResult run = RunQuenby(std::string(PastTheLogo) + "--data-dir " + (folder / "saves"));
  // Write permission comes back before the checks, because the folder's contents cannot be deleted
  // without it.
  std::filesystem::permissions(folder / "saves", std::filesystem::perms::owner_all);
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("cannot start: the data folder"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("GameData:"), std::string::npos) << run.output;
}

namespace {

// A copy of the shipped content whose configuration file `name` is changed by `edit`.
void WriteContentWith(const TempFolder& content, const std::string& name,
                      const std::function<void(platform::Json&)>& edit) {
  // Folders that stay unchanged are linked, while config is copied, since writing through a link
  // would alter the shipped files. The copy is not recursive and takes only the files directly
  // inside config. The function returns void because ASSERT_TRUE requires it.
  const std::filesystem::path shipped = std::filesystem::path(QUENBY_SOURCE_DIR) / "data";
  for (const char* folder : {"scenes", "prefabs", "ui"}) {
    std::filesystem::create_directory_symlink(shipped / folder, content / folder);
  }
  std::filesystem::copy(shipped / "config", content / "config");
  platform::Json json;
  std::string error;
  ASSERT_TRUE(platform::JsonFormat::TryParse(content.Read("config/" + name), json, error)) << error;
  edit(json);
  content.Write("config/" + name, platform::JsonFormat::DumpIndented(json));
}

}  // namespace

TEST(DataDir, AConfigurationErrorStopsStartUpBeforeAnythingIsSaved) {
  struct Case {
    const char* what;
    const char* file;
    std::function<void(platform::Json&)> edit;
    const char* message;
  };
  // Errors in Items.json and Visitors.json are expected under config/Gameplay.json with a section
  // prefix such as Item or Visitor, while Sound.json is named itself. The first message stops at
  // the bracket, leaving the reported index open.
  const Case cases[] = {
      {"a repeated item type", "Items.json", [](platform::Json& j) { j["itemConfigs"].push_back(j["itemConfigs"][0]); },
       "config/Gameplay.json: field Item.itemConfigs["},
      {"visitor weights of nothing", "Visitors.json",
       [](platform::Json& j) {
         for (auto& visitor : j["visitorConfigs"]) visitor["SpawnProbability"] = 0.0;
       },
       "config/Gameplay.json: field Visitor.visitorConfigs: the spawn weights add up to nothing"},
      {"an effect clip nobody makes", "Sound.json",
       [](platform::Json& j) { j["ListSfx"][3]["m_audioClip"] = "sfx_popp"; },
       "config/Sound.json: field ListSfx[3].m_audioClip: no generated clip is called 'sfx_popp'"},
  };
  for (const Case& c : cases) {
    TempFolder content;
    WriteContentWith(content, c.file, c.edit);
    // An old save, from before zone unlocks were stored: a bad start would migrate and save it.
    TempFolder folder;
    {
      platform::Prefs prefs(folder.path());
      prefs.SetString("GameplayData", R"({"Money":70,"UnlockProgressLevel":0})");
      ASSERT_TRUE(prefs.Flush());
    }
    // The file's whole text is compared after the run, so even a rewrite with equal values in
    // another layout would fail.
    const std::string before = folder.Read("prefs.json");
    const ProcessResult run =
        RunQuenby(std::string(PastTheLogo) + "--data-dir " + folder.path(), "QUENBY_CONTENT_DIR=" + content.path());
    EXPECT_NE(run.exitCode, 0) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find("cannot start: "), std::string::npos) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
    EXPECT_EQ(folder.Read("prefs.json"), before) << c.what << ": the save is untouched";
    // The altered content lives in a separate folder, so this list also proves that no copy was
    // set aside beside the save.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"prefs.json"})) << c.what;
  }
}
