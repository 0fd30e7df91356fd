/*
 * Captures the engine log to check that the debug logger writes nothing when switched off and one
 * line per call, at the right level, when on.
 */
#include "util/VLDebug.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using platform::Log;

TEST(VLDebug, SilentUnlessSwitchedOn) {
  testing_support::LogCapture log;
  VLDebug::SetEnabled(false);
  VLDebug::Log("a");
  VLDebug::Log("b", VlColor::Green);
  VLDebug::LogWarning("c");
  VLDebug::LogError("d");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(VLDebug, WhenOnWritesEachLevelToTheEngineLog) {
  testing_support::LogCapture log;
  VLDebug::SetEnabled(true);
  VLDebug::Log("info line");
  VLDebug::Log("coloured line", VlColor::Red);
  VLDebug::LogWarning("warning line");
  VLDebug::LogError("error line");
  // Switched off before the assertions because the flag is static: a failing ASSERT returns early
  // and would leave logging on for later tests.
  VLDebug::SetEnabled(false);
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(log.Count(Log::Level::Info, "info line"), 1u);
  EXPECT_EQ(log.Count(Log::Level::Info, "coloured line"), 1u);
  EXPECT_EQ(log.Count(Log::Level::Warning, "warning line"), 1u);
  EXPECT_EQ(log.Count(Log::Level::Error, "error line"), 1u);
}

}  // namespace
