/*
 * Runs a series of tweens by chaining completions: PlayNext asks for a step, hooks its completion
 * and returns, and that completion calls PlayNext again. The progress lives in a shared State, so
 * a callback can outlast the executor.
 */
#include "util/TweenSequenceExecutor.h"

#include <utility>

struct TweenSequenceExecutor::State {
  NextStep nextStep;
  std::function<void()> onComplete;
  platform::Tween current;
  bool stopped = false;
  bool complete = false;
};

TweenSequenceExecutor::TweenSequenceExecutor(NextStep nextStep, std::function<void()> onComplete)
    : state(std::make_shared<State>()) {
  state->nextStep = std::move(nextStep);
  state->onComplete = std::move(onComplete);
  // Can run the completion action before the constructor returns, when the series is empty or its
  // steps are already over.
  PlayNext(state);
}

TweenSequenceExecutor::TweenSequenceExecutor(std::vector<Step> steps, std::function<void()> onComplete)
    : TweenSequenceExecutor(
          [steps = std::move(steps), next = size_t{0}]() mutable -> std::optional<platform::Tween> {
            // The index lives in the mutable closure and advances before the step is called.
            if (next >= steps.size()) return std::nullopt;
            return steps[next++]();
          },
          std::move(onComplete)) {}

TweenSequenceExecutor::~TweenSequenceExecutor() { Stop(); }

void TweenSequenceExecutor::Stop() {
  if (state->stopped) return;
  state->stopped = true;
  state->current.Kill();
}

bool TweenSequenceExecutor::IsRunning() const { return !state->stopped && state->current.IsActive(); }

bool TweenSequenceExecutor::IsComplete() const { return state->complete; }

void TweenSequenceExecutor::PlayNext(const std::shared_ptr<State>& state) {
  state->current = {};
  while (!state->stopped && state->nextStep) {
    std::optional<platform::Tween> step = state->nextStep();
    if (state->stopped) {
      // Stopped while making the step: it must not play either.
      if (step) step->Kill();
      return;
    }
    if (!step) break;
    // Looping here keeps a long run of finished steps from nesting calls.
    if (!step->IsActive()) continue;  // already over: on to the next
    state->current = *step;
    // A strong pointer would form a cycle, as the state holds the tween and the tween its
    // callback.
    step->AddOnComplete([weak = std::weak_ptr<State>(state)] {
      // Keep the state alive while the next step is made, even if that
      // destroys the executor.
      if (std::shared_ptr<State> alive = weak.lock()) PlayNext(alive);
    });
    return;
  }
  if (state->stopped) return;
  state->complete = true;
  state->nextStep = nullptr;
  // Moved to a local first, so the action survives its own call even if it destroys the executor.
  if (std::function<void()> done = std::move(state->onComplete)) done();
}
