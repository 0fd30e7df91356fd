/*
 * Swaps the process-wide program identity and checks that the data folder and the default window
 * title follow it. The fixture keeps the starting identity and puts it back, so other tests in the
 * same binary still see it.
 */
#include "platform/core/AppIdentity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/data/Prefs.h"
#include "platform/render/Window.h"

namespace {

// Restores the identity the test binary starts with (the game's).
class AppIdentityTest : public ::testing::Test {
 protected:
  AppIdentityTest() : saved(platform::AppIdentity::Current()) {}
  ~AppIdentityTest() override { platform::AppIdentity::Set(saved); }

  platform::AppIdentity saved;
};

TEST_F(AppIdentityTest, TheEngineTakesItsNamesFromTheProgram) {
  EXPECT_EQ(saved.name, "Quenby") << "set at start-up, as the executable does";
  EXPECT_EQ(saved.contentFolderVariable, "QUENBY_CONTENT_DIR");
  EXPECT_EQ(saved.fontFolderVariable, "QUENBY_FONT_DIR");

  platform::AppIdentity other;
  other.name = "Tidepool";
  other.dataFolderName = "tidepool";
  platform::AppIdentity::Set(other);
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the text getenv returned; afterwards the pointer
  // serves only as a was-it-set flag.
  const std::string xdg = savedXdg ? savedXdg : "";
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(platform::Prefs::DefaultFolder(), "/data/xdg/tidepool");
  // A variable that was unset is removed again, not left behind as an empty string.
  savedXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(platform::WindowOptions{}.title, "Tidepool");

  const platform::AppIdentity neutral;
  EXPECT_EQ(neutral.name, "Game");
  EXPECT_TRUE(neutral.contentFolderVariable.empty()) << "no variable is read unless the program names one";
}

}  // namespace
