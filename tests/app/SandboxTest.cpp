#include <gtest/gtest.h>

#include "core/GameplayManager.h"
#include "support/SandboxFixture.h"

namespace {

using testing_support::SandboxFixture;

class SandboxTest : public SandboxFixture {};

TEST_F(SandboxTest, TheGrantedMoneyIsSavedAndKeptOverARestart) {
  ASSERT_TRUE(LaunchSandbox(500));
  EXPECT_EQ(Hub()->Data().Money, 500);
  ASSERT_TRUE(RestartSandbox());
  EXPECT_EQ(Hub()->Data().Money, 500) << "the grant is added once, at the start that asked for it";
}

}  // namespace
