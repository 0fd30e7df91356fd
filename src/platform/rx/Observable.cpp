/*
 * Each subscription arms a TimerNode of its own, so two subscribers to one Timer or Interval count
 * separately.
 */
#include "platform/rx/Observable.h"

namespace platform::rx {

Observable<Unit> Timer(float seconds, Clock clock) {
  return Observable<Unit>([seconds, clock](Observer<Unit> down) {
    auto timer = std::make_shared<TimerNode>(clock, [down = std::move(down)](TimerNode& self) {
      down.OnNext(Unit{});
      if (self.IsDisposed()) return;
      // Fire counts the action as running, so Dispose leaves it, and the captured down, in place
      // until OnCompleted returns.
      self.Dispose();
      down.OnCompleted();
    });
    timer->Arm(seconds);
    return Disposable(timer);
  });
}

Observable<int64_t> Interval(float seconds, Clock clock) {
  return Observable<int64_t>([seconds, clock](Observer<int64_t> down) {
    auto timer = std::make_shared<TimerNode>(
        clock, [down = std::move(down), count = int64_t{0}](TimerNode&) mutable { down.OnNext(count++); });
    timer->ArmRepeating(seconds);
    return Disposable(timer);
  });
}

}  // namespace platform::rx
