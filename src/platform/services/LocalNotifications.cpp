/*
 * Holds a replaceable notification backend and, from a timer-phase hook that lives as long as the
 * object, has it show the due notifications at intervals.
 */
#include "platform/services/LocalNotifications.h"

#include "platform/core/Time.h"
#include "platform/services/NullLocalNotifications.h"

namespace platform {

LocalNotifications::LocalNotifications(Engine& engine)
    : engine(engine), backend(std::make_unique<NullLocalNotifications>()) {
  hook = engine.AddHook(Engine::Phase::Timers, [this] { Poll(); });
}

LocalNotifications::~LocalNotifications() { engine.RemoveHook(hook); }

void LocalNotifications::SetBackend(std::unique_ptr<ILocalNotifications> value) {
  backend = value ? std::move(value) : std::make_unique<NullLocalNotifications>();
}

void LocalNotifications::Poll() {
  const double now = Time::unscaledTimeAsDouble();
  if (now < nextPoll) return;
  // Counted from this poll, not the planned one, so a long pause leads to one call and no burst.
  nextPoll = now + PollInterval;
  backend->ShowDue(DateTime::Now());
}

}  // namespace platform
