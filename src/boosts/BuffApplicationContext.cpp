/*
 * Takes one buff through its two stages. Start sets the offer's timeout; Apply swaps it for the
 * countdown, and either routine ends by asking the manager to remove the buff, which comes back
 * here through SelfDestroy. The button is held by a reference that is checked before use, since a
 * buff may have none.
 */
#include "boosts/BuffApplicationContext.h"

#include <algorithm>

#include "boosts/BuffManager.h"
#include "boosts/BuffVisualItem.h"
#include "data/BuffConfigGroup.h"
#include "platform/core/Time.h"

BuffApplicationContext::BuffApplicationContext(BuffManager& manager, const BuffConfig& config, BuffVisualItem* visual)
    : buffManager(&manager), buffConfig(&config), buffVisual(visual) {}

BuffApplicationContext::~BuffApplicationContext() { StopRoutines(); }

::BuffType BuffApplicationContext::Type() const { return buffConfig->Type; }

BuffVisualItem* BuffApplicationContext::Visual() const { return buffVisual.Get(); }

float BuffApplicationContext::RemainingTime() const {
  if (!applied) return 0.0f;
  return std::max(0.0f, static_cast<float>(endTime - platform::Time::timeAsDouble()));
}

void BuffApplicationContext::Start() { expireCoroutine = buffManager->StartRoutine(ExpireRoutine()); }

platform::Routine BuffApplicationContext::ExpireRoutine() {
  co_await platform::Wait(buffConfig->ExpireDuration);
  // The handle is cleared first because the removal reaches StopRoutines, which would otherwise
  // stop the very routine that is running it.
  expireCoroutine = {};
  // Ends this context: nothing of it may run after this line.
  buffManager->RemoveBuffInstance(Type(), true);
}

void BuffApplicationContext::Apply() {
  // Cancels the offer's timeout, which would otherwise remove the buff in the middle of its active
  // period.
  StopRoutines();
  endTime = platform::Time::timeAsDouble() + buffConfig->Duration;
  applied = true;
  buffManager->ApplyBuff(Type());
  // The full length shows at once; the routine counts down from there.
  if (BuffVisualItem* visual = buffVisual.Get()) {
    visual->OnStartApply();
    visual->OnUpdate(buffConfig->Duration);
  }
  applicationCoroutine = buffManager->StartRoutine(ApplicationRoutine());
}

platform::Routine BuffApplicationContext::ApplicationRoutine() {
  while (true) {
    co_await platform::Wait(UpdateInterval);
    // Measured against a fixed end time, so late wake-ups do not add up. The end is noticed at the
    // first wake-up after it: a duration of 1.2 seconds lasts about 1.5.
    const float remaining = static_cast<float>(endTime - platform::Time::timeAsDouble());
    if (remaining <= 0.0f) break;
    if (BuffVisualItem* visual = buffVisual.Get()) visual->OnUpdate(remaining);
  }
  applicationCoroutine = {};
  // Ends this context: nothing of it may run after this line.
  buffManager->RemoveBuffInstance(Type(), true);
}

void BuffApplicationContext::SetFreeState(bool isFree) {
  if (BuffVisualItem* visual = buffVisual.Get()) visual->SetFreeState(isFree);
}

void BuffApplicationContext::StopRoutines() {
  if (expireCoroutine) buffManager->StopRoutine(expireCoroutine);
  if (applicationCoroutine) buffManager->StopRoutine(applicationCoroutine);
  expireCoroutine = {};
  applicationCoroutine = {};
}

void BuffApplicationContext::Destroy() { SelfDestroy(false); }

void BuffApplicationContext::SelfDestroy(bool /*rescheduleBuffSpawn*/) {
  // Only a taken buff publishes a removal. The flag drops first, so listeners already read it as
  // not applied.
  if (applied) {
    applied = false;
    buffManager->UnapplyBuff(Type());
  }
  StopRoutines();
  if (BuffVisualItem* visual = buffVisual.Get()) visual->Remove();
  buffVisual.Reset();
}
