#include "platform/rx/TimerScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform::rx {
namespace {
// Absorbs the rounding of summed float frame steps (as routine waits do), so a
// 0.5 s timer fires on the 30th frame at 60 fps and not the 31st.
constexpr double TimeEpsilon = 1e-5;
// A repeating timer far behind its clock (a huge time scale) fires at most
// this often in one frame, then skips ahead.
constexpr int MaxCatchUp = 1000;
}  // namespace

void TimerNode::Arm(double delay) { Schedule(delay, 0.0, false); }

void TimerNode::ArmRepeating(double periodSeconds) { Schedule(periodSeconds, periodSeconds, true); }

void TimerNode::Schedule(double delay, double periodSeconds, bool repeating) {
  if (IsDisposed()) return;
  TimerScheduler* scheduler = TimerScheduler::Current();
  if (scheduler == nullptr) {
    Log::Warning("a timer was armed without a running engine; it will not fire");
    return;
  }
  dueAt = TimerScheduler::Now(clock) + std::max(delay, 0.0);
  period = periodSeconds;
  repeat = repeating;
  armedFrame = Time::frameCount();
  armed = true;
  if (!listed) {
    listed = true;
    scheduler->Add(std::static_pointer_cast<TimerNode>(shared_from_this()));
  }
}

void TimerNode::Fire() {
  ++running;
  if (action) action(*this);
  if (--running == 0 && IsDisposed()) action = nullptr;
}

void TimerNode::OnDispose() {
  armed = false;
  // The action holds the subscriber; free it now unless it is the one running.
  if (running == 0) Action released = std::exchange(action, nullptr);
}

TimerScheduler::TimerScheduler(Engine& engine) : engine(engine) {
  hook = engine.AddHook(Engine::Phase::Timers, [this] { Tick(); });
}

TimerScheduler::~TimerScheduler() {
  engine.RemoveHook(hook);
  for (const auto& timer : timers) timer->listed = false;
}

TimerScheduler* TimerScheduler::Current() {
  Engine* engine = Engine::Current();
  return engine == nullptr ? nullptr : &engine->GetModule<TimerScheduler>();
}

double TimerScheduler::Now(Clock clock) {
  return clock == Clock::Game ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
}

size_t TimerScheduler::ArmedCount() const {
  return static_cast<size_t>(
      std::count_if(timers.begin(), timers.end(), [](const auto& t) { return t->armed && !t->IsDisposed(); }));
}

void TimerScheduler::Add(std::shared_ptr<TimerNode> timer) { timers.push_back(std::move(timer)); }

void TimerScheduler::Tick() {
  const int64_t frame = Time::frameCount();
  // Timers armed during this pass are appended and wait for a later frame;
  // entries are only removed after the pass, so raw pointers stay valid.
  const size_t count = timers.size();
  for (size_t i = 0; i < count; ++i) {
    TimerNode* t = timers[i].get();
    if (!t->armed || t->IsDisposed() || frame <= t->armedFrame) continue;
    const double now = Now(t->clock);
    if (now + TimeEpsilon < t->dueAt) continue;
    if (!t->repeat) {
      t->armed = false;
      t->Fire();
    } else if (t->period <= 0.0) {
      t->armedFrame = frame;
      t->Fire();
    } else {
      for (int fired = 0; t->armed && !t->IsDisposed() && now + TimeEpsilon >= t->dueAt; ++fired) {
        if (fired == MaxCatchUp) {
          t->dueAt = now + t->period;
          break;
        }
        t->dueAt += t->period;
        t->Fire();
      }
    }
  }
  // Stopped and ended timers leave the list, keeping order; they are released
  // once the list is consistent, since freeing a subscriber may arm new timers.
  size_t kept = 0;
  for (size_t i = 0; i < timers.size(); ++i) {
    TimerNode* t = timers[i].get();
    if (t->armed && !t->IsDisposed()) {
      if (kept != i) timers[kept] = std::move(timers[i]);
      ++kept;
    } else {
      t->listed = false;
      finished.push_back(std::move(timers[i]));
    }
  }
  timers.resize(kept);
  finished.clear();
}

}  // namespace platform::rx
