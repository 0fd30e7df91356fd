#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/Disposable.h"

namespace platform::rx {

// Which clock a timer follows: game time (scaled by Time::timeScale) or unscaled time.
enum class Clock { Game, Unscaled };

// A timer owned by one subscription. When due it calls its action in the timer
// phase of the frame; a repeating timer then rearms itself. A timer lasts at
// least one frame and never fires inside the call that armed it.
class TimerNode final : public DisposableNode {
 public:
  using Action = std::function<void(TimerNode&)>;
  TimerNode(Clock clock, Action action) : action(std::move(action)), clock(clock) {}

  // Due `delay` seconds from now, once. Rearming moves the due time.
  void Arm(double delay);
  // Due every `period` seconds from now; a period of zero or less fires once a frame.
  void ArmRepeating(double period);
  void Stop() { armed = false; }
  bool IsArmed() const { return armed; }
  void SetAction(Action value) { action = std::move(value); }

 protected:
  void OnDispose() override;

 private:
  friend class TimerScheduler;
  void Schedule(double delay, double period, bool repeat);
  void Fire();

  Action action;
  Clock clock;
  double dueAt = 0.0;
  double period = 0.0;
  int64_t armedFrame = 0;
  int running = 0;
  bool repeat = false;
  bool armed = false;
  bool listed = false;  // held by a scheduler's list
};

// Ticks the timers of rx (Timer, Interval, Throttle) in the engine's timer phase.
class TimerScheduler : public EngineModule {
 public:
  explicit TimerScheduler(Engine& engine);
  ~TimerScheduler() override;

  // The scheduler of the current engine, created on first use; null without an engine.
  static TimerScheduler* Current();
  static double Now(Clock clock);

  size_t ArmedCount() const;

 private:
  friend class TimerNode;
  void Add(std::shared_ptr<TimerNode> timer);
  void Tick();

  Engine& engine;
  Engine::HookId hook;
  std::vector<std::shared_ptr<TimerNode>> timers;
  std::vector<std::shared_ptr<TimerNode>> finished;  // kept for its capacity
};

}  // namespace platform::rx
