#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace {

class AdManagerTest : public testing_support::HeadlessEngine {
 protected:
  ~AdManagerTest() override { GameManager::SetEnableAds(false); }
  std::vector<std::string> Request() {
    std::vector<std::string> calls;
    AdManager::ShowRewardedAds(
        AdManager::UnlockSitePlacement, [&] { calls.push_back("reward"); }, [&] { calls.push_back("start"); },
        [&] { calls.push_back("finish"); });
    return calls;
  }
  size_t NoNetworkLines() const {
    size_t count = 0;
    for (const auto& line : log.Lines()) count += line.message.find("no advert network") != std::string::npos ? 1 : 0;
    return count;
  }
  testing_support::LogCapture log;
};

TEST_F(AdManagerTest, WithAdvertsOffTheRewardComesAtOnceAndNothingIsShown) {
  GameManager::SetEnableAds(false);
  EXPECT_EQ(Request(), (std::vector<std::string>{"reward", "finish"}));
  EXPECT_EQ(NoNetworkLines(), 0u);
}

TEST_F(AdManagerTest, WithAdvertsOnButNoNetworkTheRequestIsLoggedAndRewardedAtOnce) {
  GameManager::SetEnableAds(true);
  EXPECT_EQ(Request(), (std::vector<std::string>{"start", "reward", "finish"}));
  EXPECT_EQ(NoNetworkLines(), 1u);
}

TEST_F(AdManagerTest, EmptyCallbacksAreSkipped) {
  int rewards = 0;
  AdManager::ShowRewardedAds(AdManager::UnlockGrassSlotPlacement, [&] { ++rewards; });
  AdManager::ShowRewardedAds(AdManager::UnlockGrassSlotPlacement, {});
  EXPECT_EQ(rewards, 1);
}

}  // namespace
