/*
 * Plays the intro as a chain of callbacks and routines. Awake loads the saved record, Start waits
 * for the required progress level, and OnLevelReached chooses between the full intro and a quiet
 * hand-out of the starter set. In the full intro OnOverviewDone opens the enclosure, a short delay
 * follows, then the food source opens and End gives control back to the player. The playing and
 * overviewEnded flags keep late or repeated calls from running a stage twice.
 */
#include "progression/ZoneIntroTutorial.h"

#include "core/GameplayManager.h"
#include "data/GameplayData.h"
#include "data/SiteStateData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "player/ATMRegion.h"
#include "player/PlayerController.h"
#include "sites/ZooSite.h"

void ZoneIntroTutorial::Describe(platform::Fields<ZoneIntroTutorial>& f) {
  f.Add("unlockableWrapperID", &ZoneIntroTutorial::unlockableWrapperID)
      .Add("overviewPlayer", &ZoneIntroTutorial::overviewPlayer)
      .Add("atmRegion", &ZoneIntroTutorial::atmRegion)
      .Add("zooSite", &ZoneIntroTutorial::zooSite)
      .Add("overviewTimeout", &ZoneIntroTutorial::overviewTimeout);
}

void ZoneIntroTutorial::Awake() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) {
    platform::Log::Error("the zone intro '" + gameObject().Name() + "' has no zone hub");
    return;
  }
  wrapperState = hub->Data().LoadUnlockableWrapperSiteStateData(unlockableWrapperID).state;
  progressUnlockInfo = hub->Config().ProgressUnlockConfig.GetProgressUnlockInfo(unlockableWrapperID.Value.Value());
  if (!wrapperState) {
    platform::Log::Error("the zone intro '" + gameObject().Name() + "' has no saved record for unlockableWrapperID " +
                         std::to_string(unlockableWrapperID.Value.Value()));
  }
}

void ZoneIntroTutorial::Start() {
  GameplayManager* hub = GameplayManager::Instance();
  // Stopping here without a record is what lets OnLevelReached and PlayIntro use wrapperState
  // without a test.
  if (hub == nullptr || !wrapperState) return;
  const int required = progressUnlockInfo.RequiredProgressLevel;
  // Takes one matching level and no more: with 3 required, levels 1 and 2 are passed over and a
  // jump to 5 still triggers it.
  progressSubscription = hub->Data()
                             .UnlockProgressObservable()
                             .First([required](int level) { return level >= required; })
                             .Subscribe([this] { OnLevelReached(); });
}

void ZoneIntroTutorial::OnLevelReached() {
  // The intro has run before, perhaps only in part, so the set is completed without cameras and
  // this object is no longer needed.
  if (wrapperState->ProgressUnlockAnimationShowed) {
    EnsureStarterPack();
    platform::Destroy(gameObject());
    return;
  }
  PlayIntro();
}

void ZoneIntroTutorial::EnsureStarterPack() {
  if (ZooSite* site = zooSite.Get()) {
    site->TryUnlockAutomatically();
    // The count keeps a later start from handing out another free animal.
    if (site->AnimalCount() == 0) site->TryUnlockFirstAnimal();
  }
  EnsureFoodSource();
}

void ZoneIntroTutorial::PlayIntro() {
  // Saved before the intro plays: killed half-way, the next start only hands
  // out the starter set.
  wrapperState->ProgressUnlockAnimationShowed = true;
  if (GameplayManager* hub = GameplayManager::Instance()) hub->SaveData();
  // Must be true before the overview is activated, because OnOverviewDone ignores calls made while
  // it is false.
  playing = true;
  if (PlayerController* player = PlayerController::Current()) player->SetGameControlled(true);
  if (ZooSite* site = zooSite.Get()) site->TryToggleUnlockInteractRegionVisibility(false);
  if (platform::GameObject* overview = overviewPlayer.Get()) {
    overview->SetActive(true);
  } else {
    platform::Log::Warning("the zone intro '" + gameObject().Name() + "' has no overviewPlayer; it goes straight on");
  }
  StartRoutine(OverviewTimeout());
}

platform::Routine ZoneIntroTutorial::OverviewTimeout() {
  // When the overview ends in time, OnOverviewDone stops this routine during the wait.
  co_await platform::Wait(overviewTimeout);
  if (!overviewEnded) {
    platform::Log::Warning("the overview of '" + gameObject().Name() + "' did not end in " +
                           std::to_string(overviewTimeout) + " s; the intro goes on without it");
  }
  OnOverviewDone();
}

void ZoneIntroTutorial::OnOverviewDone() {
  if (!playing || overviewEnded) return;
  overviewEnded = true;
  // Ends the pending timeout. It comes before the later stages because it would stop their
  // routines too.
  StopAllRoutines();
  if (platform::GameObject* overview = overviewPlayer.Get()) platform::Destroy(*overview);
  ZooSite* site = zooSite.Get();
  // Without an enclosure there is no animal to wait for, so the food source comes next.
  if (site == nullptr) {
    // The callback holds a Ref and not a bare pointer, since the intro may be destroyed before the
    // animation is over.
    UnlockFoodSourceWithAnimation([self = platform::Ref<ZoneIntroTutorial>(this)] {
      if (ZoneIntroTutorial* intro = self.Get()) intro->End();
    });
    return;
  }
  site->TryUnlockAutomaticallyWithAnimation(
      [self = platform::Ref<ZoneIntroTutorial>(this)](std::function<void()> release) {
        if (ZoneIntroTutorial* intro = self.Get()) {
          intro->OnZooSiteOpened(std::move(release));
        } else if (release) {
          // With the intro gone, nobody else would call release, so it is run here and the opening
          // is not left held.
          release();
        }
      });
}

void ZoneIntroTutorial::OnZooSiteOpened(std::function<void()> release) {
  // The enclosure may already have an animal, in which case none is added.
  if (ZooSite* site = zooSite.Get(); site != nullptr && site->AnimalCount() == 0) site->TryUnlockFirstAnimal();
  StartRoutine(ReleaseFirstAnimalFocus(std::move(release)));
}

platform::Routine ZoneIntroTutorial::ReleaseFirstAnimalFocus(std::function<void()> release) {
  // The camera stays on the pen while the first animal comes out.
  co_await platform::WaitUnscaled(FirstAnimalReleaseDelay);
  // Lets go of the enclosure before the food source asks for the camera, so the two focuses follow
  // one another.
  if (release) release();
  UnlockFoodSourceWithAnimation([self = platform::Ref<ZoneIntroTutorial>(this)] {
    if (ZoneIntroTutorial* intro = self.Get()) intro->End();
  });
}

void ZoneIntroTutorial::End() {
  if (!playing) return;
  // Cleared before Destroy, so OnDestroy does not hand control back a second time, when something
  // else may have taken it.
  playing = false;
  if (PlayerController* player = PlayerController::Current()) player->SetGameControlled(false);
  platform::Destroy(gameObject());
}

void ZoneIntroTutorial::OnDestroy() {
  progressSubscription.Dispose();
  StopAllRoutines();
  // Gone mid-intro (the zone left): the keeper is never left waiting.
  if (playing) {
    playing = false;
    if (PlayerController* player = PlayerController::Current()) player->SetGameControlled(false);
  }
}
