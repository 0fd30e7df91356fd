/*
 * Checks that a region's fly-over waits for its required level, is recorded as shown when it
 * starts, and removes itself without playing after a reload.
 */
#include "sites/RegionOverview.h"

#include <gtest/gtest.h>

#include "core/GameplayManager.h"
#include "support/SiteScene.h"

using platform::GameObject;

namespace {

constexpr int WrapperID = 9200;

class RegionOverviewTest : public testing_support::SiteScene {
 protected:
  RegionOverview& MakeOverview(platform::Ref<GameObject>& player) {
    Hub();
    GameObject& object = Create("Overview");
    // The object stays inactive until its identifier and player are set, so the component does not
    // start up half wired.
    object.SetActive(false);
    auto& overview = object.AddComponent<RegionOverview>();
    overview.unlockableWrapperID = UniqueGuidRef{SmallGuid(WrapperID), {}};
    GameObject& fly = Create("FlyOver", &object.transform());
    fly.SetActive(false);
    overview.overviewPlayer = &fly;
    player = &fly;
    object.SetActive(true);
    return overview;
  }
  // Reads the saved flag, not the scene, so it also tells what a later session will find.
  bool Shown() {
    return Hub()
        .Data()
        .LoadUnlockableWrapperSiteStateData(UniqueGuidRef{SmallGuid(WrapperID), {}})
        .state->ProgressUnlockAnimationShowed;
  }
};

TEST_F(RegionOverviewTest, TheFlyOverPlaysOnceItsLevelIsReachedAndOncePerGame) {
  SetProgressEntry(WrapperID, 4, false);
  platform::Ref<GameObject> player;
  platform::Ref<RegionOverview> overview(MakeOverview(player));
  Step();
  EXPECT_FALSE(player->activeSelf()) << "level 0 of 4";
  Hub().Data().UpdateUnlockProgress(4);
  EXPECT_TRUE(player->activeSelf());
  EXPECT_TRUE(Shown());
  overview->OnOverviewDone();
  Step();
  EXPECT_FALSE(overview) << "gone when the fly-over ends";

  Reload();
  MakeOverview(player);
  // The player's parent is the overview object, so this handle turns false once the overview has
  // destroyed itself.
  platform::Ref<GameObject> again(player->Parent());
  Step(2);
  EXPECT_FALSE(again) << "already shown: it removes itself without playing";
}

}  // namespace
