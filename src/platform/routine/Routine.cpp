#include "platform/routine/Routine.h"

#include <array>
#include <new>
#include <vector>

#include "platform/core/Time.h"
#include "platform/routine/RoutineScheduler.h"

namespace platform {
namespace {

void Suspend(std::coroutine_handle<Routine::promise_type> h, RoutineWait::Kind kind) {
  RoutineWait& wait = h.promise().wait;
  wait = RoutineWait{};
  wait.kind = kind;
  wait.frame = Time::frameCount();
}

// Frames are rounded up to 64 bytes; those up to 4 KB are kept for reuse.
constexpr std::size_t RoutineFrameGrain = 64;
constexpr std::size_t RoutineFrameClasses = 64;

struct RoutineFramePool {
  std::array<std::vector<void*>, RoutineFrameClasses> free;
  ~RoutineFramePool();
};
thread_local bool routineFramePoolAlive = false;  // trivially destroyed: readable to the very end

RoutineFramePool::~RoutineFramePool() {
  routineFramePoolAlive = false;
  for (auto& list : free) {
    for (void* block : list) ::operator delete(block);
    list.clear();
  }
}

RoutineFramePool& RoutineFrames() {
  thread_local RoutineFramePool pool;
  routineFramePoolAlive = true;
  return pool;
}

std::size_t RoutineFrameClass(std::size_t size) { return (size + RoutineFrameGrain - 1) / RoutineFrameGrain; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t sizeClass = RoutineFrameClass(size);
  if (sizeClass >= RoutineFrameClasses) return ::operator new(size);
  std::vector<void*>& list = RoutineFrames().free[sizeClass];
  if (!list.empty()) {
    void* block = list.back();
    list.pop_back();
    return block;
  }
  return ::operator new(sizeClass * RoutineFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = RoutineFrameClass(size);
  if (sizeClass >= RoutineFrameClasses || !routineFramePoolAlive) {
    ::operator delete(frame);
    return;
  }
  std::vector<void*>& list = RoutineFrames().free[sizeClass];
  try {
    list.push_back(frame);
  } catch (...) {
    ::operator delete(frame);
  }
}

bool RoutineHandle::await_ready() const noexcept {
  const RoutineScheduler* scheduler = RoutineScheduler::Current();
  return scheduler == nullptr || !scheduler->IsRunning(*this);
}

void RoutineHandle::await_suspend(std::coroutine_handle<> awaiting) const noexcept {
  auto h = std::coroutine_handle<Routine::promise_type>::from_address(awaiting.address());
  Suspend(h, RoutineWait::Kind::Routine);
  h.promise().wait.awaited = *this;
}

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
  h.promise().wait.predicate = &predicate;
}

}  // namespace platform
