#pragma once

#include <functional>
#include <memory>

#include "data/ProgressUnlockConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/rx/Disposable.h"
#include "util/UniqueGuidRef.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

namespace Tamberlin::Data {
class UnlockableWrapperSiteStateData;
}

class ATMRegion;
class ZooSite;

// The intro of a zone entered for the first time: a fly-over, then the
// starter enclosure opens behind a camera focus with its first animal, then
// the zone's first food source. The keeper waits meanwhile. The flag that the
// intro ran is saved before it plays, so a kill during the intro hands out
// the starter set without it on the next start.
class ZoneIntroTutorial : public VLBehaviour {
 public:
  static constexpr float FirstAnimalReleaseDelay = 1.5f;  // unscaled

  // Authored in the zone scene.
  UniqueGuidRef unlockableWrapperID;
  platform::Ref<platform::GameObject> overviewPlayer;
  platform::Ref<ATMRegion> atmRegion;
  platform::Ref<ZooSite> zooSite;
  // An overview that never reports its end must not keep the keeper waiting.
  float overviewTimeout = 20.0f;

  // The overview's end; also run by the timeout. Only the first call counts.
  void OnOverviewDone();

  bool IsPlaying() const { return playing; }
  bool HasOverviewEnded() const { return overviewEnded; }

  static void Describe(platform::Fields<ZoneIntroTutorial>& f);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The zone's first food source: opened without a camera in the starter-set check…
  virtual void EnsureFoodSource() = 0;
  // …and behind one at the end of the intro; `done` runs when it is over.
  virtual void UnlockFoodSourceWithAnimation(std::function<void()> done) = 0;

 private:
  void OnLevelReached();
  void EnsureStarterPack();
  void PlayIntro();
  void OnZooSiteOpened(std::function<void()> release);
  void End();
  platform::Routine OverviewTimeout();
  platform::Routine ReleaseFirstAnimalFocus(std::function<void()> release);

  ProgressUnlockInfo progressUnlockInfo;
  std::shared_ptr<Tamberlin::Data::UnlockableWrapperSiteStateData> wrapperState;
  platform::rx::Disposable progressSubscription;
  bool playing = false;
  bool overviewEnded = false;
};
