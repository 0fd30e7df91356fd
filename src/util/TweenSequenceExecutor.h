#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tween/Tween.h"

// Plays the tweens of a lazily produced series one after another: each step's
// tween is made only when the previous one has completed, so it starts from
// wherever that one left things, and the completion action runs after the last
// step. The first step starts as soon as the executor is made.
//
// Stop() kills the running tween; afterwards neither a later step nor the
// completion action runs. Destroying the executor stops it, so keep it as a
// member of the component whose steps it runs (and link the step tweens to that
// component). A step killed from elsewhere ends the series the same way.
class TweenSequenceExecutor {
 public:
  // Makes the next step's tween, or nothing once the series is over.
  using NextStep = std::function<std::optional<platform::Tween>()>;
  // Makes one step's tween.
  using Step = std::function<platform::Tween()>;

  explicit TweenSequenceExecutor(NextStep nextStep, std::function<void()> onComplete = {});
  explicit TweenSequenceExecutor(std::vector<Step> steps, std::function<void()> onComplete = {});
  ~TweenSequenceExecutor();
  TweenSequenceExecutor(const TweenSequenceExecutor&) = delete;
  TweenSequenceExecutor& operator=(const TweenSequenceExecutor&) = delete;

  void Stop();
  // A step is playing: not stopped, not finished, its tween alive.
  bool IsRunning() const;
  // The last step completed and the completion action ran.
  bool IsComplete() const;

 private:
  struct State;
  static void PlayNext(const std::shared_ptr<State>& state);

  // Shared with the running step's completion, which holds it weakly: a step
  // that completes after the executor is gone does nothing.
  std::shared_ptr<State> state;
};
