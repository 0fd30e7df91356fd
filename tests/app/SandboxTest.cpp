#include <gtest/gtest.h>

#include "core/GameplayManager.h"
#include "player/PlayerController.h"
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

TEST_F(SandboxTest, TheKeeperWalksTheYardAndCarriesAsManyAsItsLevelAllows) {
  ASSERT_TRUE(LaunchSandbox());
  PlayerController* player = Hub()->Player();
  ASSERT_NE(player, nullptr) << "the sandbox's keeper registered with the hub";
  EXPECT_EQ(&player->Transform(), &PlayerTransform());
  EXPECT_EQ(player->HandContainer()->Capacity(), Hub()->Config().Player.HandCapacityUpgradeConfig.IntValueAtLevel(0));
  EXPECT_TRUE(WalkTo({4.0f, 0.0f, -3.0f}));
  EXPECT_TRUE(WalkTo({-5.0f, 0.0f, -9.0f}));
}

}  // namespace
