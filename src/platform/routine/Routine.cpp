/*
 * Implements the suspending half of routines: an awaitable records in the coroutine's promise what
 * it waits for, and control returns to whoever resumed it. RoutineScheduler later reads that
 * record to decide when to go on. A promise holds one wait at a time, and Suspend resets it, so
 * details such as a deadline must be written after that call.
 */
#include "platform/routine/Routine.h"

#include "platform/core/SmallBlockPool.h"
#include "platform/core/Time.h"
#include "platform/routine/RoutineScheduler.h"

namespace platform {
namespace {

// Stamps the current frame, since the scheduler resumes frame-phase waits only on a later one:
// Wait(0) begun in frame 10 ends in frame 11 at the earliest.
void Suspend(std::coroutine_handle<Routine::promise_type> h, RoutineWait::Kind kind) {
  RoutineWait& wait = h.promise().wait;
  wait = RoutineWait{};
  wait.kind = kind;
  wait.frame = Time::frameCount();
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return AllocateSmallBlock(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { FreeSmallBlock(frame, size); }

// An empty, finished or stopped routine does not suspend the caller, nor does a missing scheduler,
// as nothing would wake it.
bool RoutineHandle::await_ready() const noexcept {
  const RoutineScheduler* scheduler = RoutineScheduler::Current();
  return scheduler == nullptr || !scheduler->IsRunning(*this);
}

// The typed handle is rebuilt from a bare address, which is valid only if the awaiting coroutine
// is itself a Routine.
void RoutineHandle::await_suspend(std::coroutine_handle<> awaiting) const noexcept {
  auto h = std::coroutine_handle<Routine::promise_type>::from_address(awaiting.address());
  Suspend(h, RoutineWait::Kind::Routine);
  h.promise().wait.awaited = *this;
}

// Returning false resumes the awaiting routine immediately; without a scheduler or owner the child
// is not started. Otherwise Start takes over the child's frame, leaving this Routine empty, and
// runs it up to its first wait.
bool Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
  RoutineScheduler* scheduler = RoutineScheduler::Current();
  Component* owner = awaiting.promise().owner;
  if (scheduler == nullptr || owner == nullptr) return false;
  const RoutineHandle child = scheduler->Start(*owner, std::move(*this));
  if (!scheduler->IsRunning(child)) return false;  // finished synchronously: carry on at once
  Suspend(awaiting, RoutineWait::Kind::Routine);
  awaiting.promise().wait.awaited = child;
  return true;
}

void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  Suspend(h, RoutineWait::Kind::Seconds);
  h.promise().wait.resumeAt = Time::timeAsDouble() + seconds;
}

void WaitUnscaled::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  Suspend(h, RoutineWait::Kind::UnscaledSeconds);
  h.promise().wait.resumeAt = Time::unscaledTimeAsDouble() + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  Suspend(h, RoutineWait::Kind::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  Suspend(h, RoutineWait::Kind::EndOfFrame);
}

void Until::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  Suspend(h, RoutineWait::Kind::Until);
  // Only the address is kept. In `co_await Until(...)` the temporary lives in the suspended frame
  // until the await ends, so the pointer lasts as long as the wait.
  h.promise().wait.predicate = &predicate;
}

}  // namespace platform
