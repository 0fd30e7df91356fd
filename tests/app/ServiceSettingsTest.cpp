/*
 * Runs the loader against a real temporary folder and checks what it leaves in the settings, on
 * disk and in the error text. One test starts with no file, one with valid JSON and one with a
 * table of unusable texts. The last two put their text in place through the shared write helper
 * before loading. Each test or table row gets its own folder, so no file carries over from one to
 * the next.
 */
#include "app/ServiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/DurableFile.h"
#include "support/TempFolder.h"

namespace {

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// caller goes on to TryLoad.
void ServiceSettingsTestWrite(const std::string& folder, const std::string& text) {
  std::ofstream(folder + "/" + ServiceSettings::FileName) << text;
}

TEST(ServiceSettingsTest, AMissingFileIsWrittenWithTheDefaults) {
  testing_support::TempFolder folder;
  ServiceSettings settings;
  std::string error;
  ASSERT_TRUE(ServiceSettings::TryLoad(folder.path(), settings, error)) << error;
  EXPECT_TRUE(platform::DurableFile::Exists(folder.path() + "/" + ServiceSettings::FileName));
  EXPECT_TRUE(settings.reachable);
  EXPECT_TRUE(settings.remoteConfigUrl.empty()) << "no host by default";
  ServiceSettings again;
  // Loading the same folder again takes the other path: the file now exists, so the defaults just
  // written must pass the loader's own parsing and range checks.
  ASSERT_TRUE(ServiceSettings::TryLoad(folder.path(), again, error)) << "the written file reads back: " << error;
  EXPECT_EQ(again.adNetwork.latencySeconds, settings.adNetwork.latencySeconds);
}

TEST(ServiceSettingsTest, ATesterSetsTheStandIn) {
  testing_support::TempFolder folder;
  ServiceSettingsTestWrite(folder.path(), R"({"adNetwork": {"fillRate": 0.25, "latencySeconds": 3},
    "reachable": false, "remoteConfig": {"url": "http://127.0.0.1:9/config", "timeoutSeconds": 0.5}})");
  ServiceSettings settings;
  std::string error;
  ASSERT_TRUE(ServiceSettings::TryLoad(folder.path(), settings, error)) << error;
  EXPECT_FLOAT_EQ(settings.adNetwork.fillRate, 0.25f);
  EXPECT_FLOAT_EQ(settings.adNetwork.latencySeconds, 3.0f);
  EXPECT_FALSE(settings.reachable);
  EXPECT_EQ(settings.remoteConfigUrl, "http://127.0.0.1:9/config");
  EXPECT_FLOAT_EQ(settings.remoteConfigTimeoutSeconds, 0.5f);
}

TEST(ServiceSettingsTest, AnUnusableValueNamesTheFileAndTheField) {
  struct Case {
    const char* text;
    // Text the error must contain besides the file name. Broken JSON has no field to blame, so
    // that row repeats the file name.
    const char* field;
  } cases[] = {
      {R"({"adNetwork": {"fillRate": "all"}})", "adNetwork.fillRate"},
      {R"({"adNetwork": {"fillRate": 1.5}})", "adNetwork.fillRate"},
      {R"({"reachable": "yes"})", "reachable"},
      {R"({"remoteConfig": 3})", "remoteConfig"},
      {R"({"adNetwork": {"latencySeconds": -1}})", "adNetwork.latencySeconds"},
      {"{ not json", "services.json"},
  };
  for (const Case& c : cases) {
    testing_support::TempFolder folder;
    ServiceSettingsTestWrite(folder.path(), c.text);
    ServiceSettings settings;
    std::string error;
    EXPECT_FALSE(ServiceSettings::TryLoad(folder.path(), settings, error)) << c.text;
    EXPECT_NE(error.find("services.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
}

}  // namespace
