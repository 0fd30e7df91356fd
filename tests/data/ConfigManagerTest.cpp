/*
 * Loads small scenes from a temporary content folder and checks that a ConfigManager component
 * receives its records from named files or inline JSON, and that reading errors stop the load. The
 * fixture registers component types and scenes before a test writes its files and loads scene 1.
 * The content root is static state, so it is set before and put back after each test.
 */
#include "data/ConfigManager.h"

#include <gtest/gtest.h>

#include "data/DataComponents.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/SceneFileSource.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

namespace {

class ConfigManagerTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    // Registration has to come before a load, since the scene text refers to components by type
    // name.
    RegisterDataComponents(platform::ComponentRegistry::Instance());
    platform::ContentLibrary::SetRoot(content.path());
    platform::SceneFileSource::Register(engine->Scenes(), 1, "Splash");
    platform::SceneFileSource::Register(engine->Scenes(), 2, "Gameplay");
    content.Write("scenes/Gameplay.json", R"({"objects": []})");
  }
  // Later tests in the same process read the real data folder, so the root must not stay on the
  // temporary one.
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }
  testing_support::TempFolder content;
};

}  // namespace

TEST_F(ConfigManagerTest, ASplashSceneFillsItFromConfigurationFilesAndItOutlivesTheScene) {
  content.Write("config/Sound.json",
                R"({"ListSfx": [{"m_typeSound": "Button", "m_audioClip": "click"}], "volumeBgm": 0.25})");
  // audioCfg is given as a file name and gameCfg as an inline object; both forms fill a record.
  content.Write("scenes/Splash.json", R"({"objects": [{"name": "Session", "components": [
    {"type": "ConfigManager", "fields": {"audioCfg": "Sound.json", "gameCfg": {"MaxOfflineRemindMinute": 60}}}]}]})");
  std::string error;
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(1, &error)) << error;
  ConfigManager* manager = ConfigManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->audioCfg.volumeBgm, 0.25f);
  // The list holds a Button entry only, so Pop gets "click" through the fallback, which shows that
  // the list itself was read.
  EXPECT_EQ(manager->audioCfg.GetAudio(SoundType::Pop), "click");
  EXPECT_EQ(manager->gameCfg.MaxOfflineRemindMinute, 60);
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(2, &error)) << error;
  EXPECT_EQ(ConfigManager::Instance(), manager) << "the session's holder survives scene loads";
}

// The message leads with the file and field holding the wrong value, then names the scene, object
// and component field that asked for it. Both parts are matched as substrings, leaving the text
// between them open.
TEST_F(ConfigManagerTest, ABadConfigurationFileStopsTheSceneNamingBothFiles) {
  content.Write("config/Sound.json", R"({"volumeBgm": "loud"})");
  content.Write("scenes/Splash.json", R"({"objects": [{"name": "Session", "components": [
    {"type": "ConfigManager", "fields": {"audioCfg": "Sound.json"}}]}]})");
  std::string error;
  EXPECT_FALSE(engine->Scenes().LoadSceneNow(1, &error));
  EXPECT_NE(error.find("config/Sound.json: field 'volumeBgm': expected a number, got a string (read for "),
            std::string::npos)
      << error;
  EXPECT_NE(error.find("scenes/Splash.json: object 'Session': field 'ConfigManager.audioCfg')"), std::string::npos)
      << error;
}
