#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/BuffInfo.h"
#include "data/BuffType.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}  // namespace platform

class BuffApplicationContext;
class BuffConfigGroup;
class BuffVisualItemContainer;
class GameplayManager;
struct BuffConfig;

// The zone's timed boosts: from the hub's buff level on, it offers a buff now
// and then as a button in the play screen's row; the player takes one for a
// rewarded advert (the first peak hour ever is free) and it runs for its
// duration. Every application and removal is published; the hub turns them
// into game effects. Buffs never outlive the zone: unloading removes them,
// publishing the removal of an active one.
class BuffManager : public VLBehaviour {
 public:
  using BuffInfo = ::BuffInfo;
  static constexpr float FirstOfferDelay = 10.0f;

  static void Describe(platform::Fields<BuffManager>& f);

  BuffManager();
  ~BuffManager() override;

  // Reads the configuration and the row; in tutorial mode until the first offer.
  void Initialize();
  // Starts the offer schedule.
  void BeginWork();

  void SpawnBuff(BuffType type, bool isFree);
  // Offers a random allowed buff that is neither offered nor active; false when none may come.
  bool TrySpawnRandomBuff();
  bool CanSpawnBuffType(const BuffConfig& config, BuffType type) const;
  void ApplyBuff(BuffType type);
  void UnapplyBuff(BuffType type);
  void RemoveBuffInstance(BuffType type, bool rescheduleBuffSpawn);
  void RemoveAll();

  // The weighted draw over `candidates` with r in [0, total]; the last
  // candidate when the walk ends without a pick (r at the very top).
  static const BuffConfig* DrawWeighted(const std::vector<const BuffConfig*>& candidates, float r);

  platform::rx::Observable<BuffInfo> BuffInfoObservable() const { return buffInfoSubject.Observe(); }
  BuffApplicationContext* Instance(BuffType type) const;
  bool InTutorialMode() const { return inTutorialMode; }
  bool IsWorking() const { return working; }
  BuffVisualItemContainer* Container() const;

  // The manager of the loaded zone, if any.
  static BuffManager* Current() { return current.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  friend class BuffApplicationContext;
  void OnGateOpened();
  platform::Routine OfferScheduleRoutine();
  void ShowIncomeEffect(bool visible);

  static inline platform::Ref<BuffManager> current;
  std::map<BuffType, std::unique_ptr<BuffApplicationContext>> buffsLookup;
  platform::rx::Subject<BuffInfo> buffInfoSubject;
  const BuffConfigGroup* buffConfigGroup = nullptr;
  platform::Ref<BuffVisualItemContainer> buffContainer;
  std::vector<const BuffConfig*> randomBuffSpawnCandidates;
  platform::Ref<GameplayManager> gameplayManager;
  platform::rx::CompositeDisposable subscriptions;
  platform::RoutineHandle offerSchedule;
  bool inTutorialMode = true;
  bool working = false;
};
