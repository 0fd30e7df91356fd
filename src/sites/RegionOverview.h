#pragma once

#include <memory>

#include "data/ProgressUnlockConfig.h"
#include "data/SiteStateData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"
#include "util/UniqueGuidRef.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

// The one-time fly-over that presents new ground: when the progress level of
// its wrapper site is reached for the first time in a game, it activates its
// player, which calls OnOverviewDone when it ends. Each plays once per game.
class RegionOverview : public VLBehaviour {
 public:
  UniqueGuidRef unlockableWrapperID;
  platform::Ref<platform::GameObject> overviewPlayer;

  void OnOverviewDone();

  static void Describe(platform::Fields<RegionOverview>& f);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnProgressReached();

  ProgressUnlockInfo progressUnlockInfo;
  std::shared_ptr<Tamberlin::Data::UnlockableWrapperSiteStateData> siteStateData;
  platform::rx::Disposable progressUnlockSubscription;
};
