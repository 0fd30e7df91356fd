/*
 * Waits until the progress level reaches the one set for a wrapper site, then starts the fly-over
 * or removes itself. Awake fetches the saved record and the required level, Start subscribes with
 * them, and OnProgressReached decides by the flag in the record.
 */
#include "sites/RegionOverview.h"

#include "core/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"

void RegionOverview::Describe(platform::Fields<RegionOverview>& f) {
  f.Add("unlockableWrapperID", &RegionOverview::unlockableWrapperID)
      .Add("overviewPlayer", &RegionOverview::overviewPlayer);
}

void RegionOverview::Awake() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  siteStateData = hub->Data().LoadUnlockableWrapperSiteStateData(unlockableWrapperID).state;
  progressUnlockInfo = hub->Config().ProgressUnlockConfig.GetProgressUnlockInfo(unlockableWrapperID.Value.Value());
}

void RegionOverview::Start() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  const int required = progressUnlockInfo.RequiredProgressLevel;
  // First passes one matching level and then ends, so the handler runs at most once. With a
  // required level of 3, levels 1 and 2 are skipped and a 3 or a 5 sets it off.
  progressUnlockSubscription = hub->Data()
                                   .UnlockProgressObservable()
                                   .First([required](int level) { return level >= required; })
                                   .Subscribe([this] { OnProgressReached(); })
                                   .AddTo(*this);
}

void RegionOverview::OnProgressReached() {
  // A missing record is treated like a fly-over already shown: nothing plays.
  if (!siteStateData || siteStateData->ProgressUnlockAnimationShowed) {
    platform::Destroy(gameObject());
    return;
  }
  // Written with the next save: the fly-over plays once per game.
  siteStateData->ProgressUnlockAnimationShowed = true;
  if (platform::GameObject* player = overviewPlayer.Get()) player->SetActive(true);
}

void RegionOverview::OnOverviewDone() { platform::Destroy(gameObject()); }
