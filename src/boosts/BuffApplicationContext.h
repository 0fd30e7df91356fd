#pragma once

#include "data/BuffType.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

struct BuffConfig;
class BuffManager;
class BuffVisualItem;

// One offered or active buff, the instance its button acts on: the offer's
// timeout, then, once taken, the active period that counts down on the button.
// Its routines run on the manager, so they end with it.
class BuffApplicationContext {
 public:
  static constexpr float UpdateInterval = 0.5f;

  BuffApplicationContext(BuffManager& manager, const BuffConfig& config, BuffVisualItem* visual);
  ~BuffApplicationContext();
  BuffApplicationContext(const BuffApplicationContext&) = delete;
  BuffApplicationContext& operator=(const BuffApplicationContext&) = delete;

  ::BuffType Type() const;
  const BuffConfig& Config() const { return *buffConfig; }
  BuffVisualItem* Visual() const;
  bool IsApplied() const { return applied; }
  // Seconds left of the active period; 0 before it is taken.
  float RemainingTime() const;

  // The offer starts waiting to be taken.
  void Start();
  // Taken: the offer's clock stops and the active period begins.
  void Apply();
  void SetFreeState(bool isFree);
  // Gone without rescheduling anything (the zone unloads, the manager clears).
  void Destroy();
  // Ends it: an active one publishes its removal first; the button goes.
  void SelfDestroy(bool rescheduleBuffSpawn);

 private:
  platform::Routine ExpireRoutine();
  platform::Routine ApplicationRoutine();
  void StopRoutines();

  BuffManager* buffManager;
  const BuffConfig* buffConfig;
  platform::Ref<BuffVisualItem> buffVisual;
  platform::RoutineHandle expireCoroutine;
  platform::RoutineHandle applicationCoroutine;
  double endTime = 0.0;
  bool applied = false;
};
