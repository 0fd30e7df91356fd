/*
 * Checks a prefab handle that is read from JSON as a bare name and parses its file on the first
 * Get. The fixture points the content root at a temporary folder, and Read runs the codec in Check
 * mode as a config field would, handing back the error text. The captured log tells whether a
 * parse was tried again, because a failed one leaves a line there.
 */
#include "platform/data/LazyPrefab.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/ContentLibrary.h"
#include "platform/data/ReadContext.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

class LazyPrefabTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ContentLibrary::SetRoot(content.path()); }
  // The root is shared by the whole process, so it has to be put back for the tests that run after
  // this one.
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }

  bool Read(const platform::Json& json, platform::LazyPrefab& out, std::string& error) {
    platform::ReadContext ctx("config/Ui.json", platform::ReadContext::Mode::Check);
    const bool ok = platform::FieldCodec<platform::LazyPrefab>::Read(out, json, ctx);
    // Copied out here because ctx, which holds the text, ends with this call.
    error = ctx.Error();
    return ok;
  }

  testing_support::TempFolder content;
  testing_support::LogCapture log;
};

TEST_F(LazyPrefabTest, ReadingTheRecordChecksTheFileIsThereButNotWhatIsInIt) {
  content.Write("ui/Broken.json", "{ half a prefab");
  platform::LazyPrefab lazy;
  std::string error;
  ASSERT_TRUE(Read("ui/Broken", lazy, error)) << error;
  EXPECT_EQ(lazy.name(), "ui/Broken");
  EXPECT_FALSE(lazy.IsLoaded());
  EXPECT_FALSE(lazy.Get()) << "read now, and it does not parse";
  EXPECT_TRUE(lazy.IsLoaded());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].message.find("Broken.json"), std::string::npos) << log.Lines()[0].message;
  EXPECT_FALSE(lazy.Get());
  EXPECT_EQ(log.Lines().size(), 1u) << "a failed prefab is not read again";
}

TEST_F(LazyPrefabTest, AMissingFileOrABadNameFailsTheRecordWithTheField) {
  platform::LazyPrefab lazy;
  std::string error;
  EXPECT_FALSE(Read("ui/Nowhere", lazy, error));
  EXPECT_NE(error.find("ui/Nowhere.json: no such prefab file"), std::string::npos) << error;
  EXPECT_FALSE(Read("../outside", lazy, error));
  EXPECT_NE(error.find("not a prefab name"), std::string::npos) << error;
  EXPECT_FALSE(Read(12, lazy, error));
  EXPECT_TRUE(Read(nullptr, lazy, error)) << "null is no prefab";
  EXPECT_TRUE(lazy.name().empty());
}

TEST_F(LazyPrefabTest, AGoodPrefabIsLoadedOnceAndWrittenAsItsName) {
  content.Write("ui/Good.json", R"({"name": "Good"})");
  platform::LazyPrefab lazy;
  std::string error;
  ASSERT_TRUE(Read("ui/Good", lazy, error)) << error;
  const platform::Prefab& first = lazy.Get();
  ASSERT_TRUE(first);
  // The name is the path the prefab was asked for by, not the "Good" written inside the file; that
  // is what lets Write give back a name that can be read again.
  EXPECT_EQ(first.name(), "ui/Good");
  EXPECT_EQ(lazy.Get(), first);
  EXPECT_EQ(platform::FieldCodec<platform::LazyPrefab>::Write(lazy), platform::Json("ui/Good"));
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
