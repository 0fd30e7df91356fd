#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class Component;
class RoutineScheduler;

// Names a started routine. Awaiting a handle waits until that routine ends.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return slot != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

  bool await_ready() const noexcept;
  void await_suspend(std::coroutine_handle<> awaiting) const noexcept;
  void await_resume() const noexcept {}
};

// What a suspended routine waits for. Filled in by the awaitables below.
struct RoutineWait {
  enum class Kind { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame, Until, Routine };
  Kind kind = Kind::None;
  double resumeAt = 0.0;
  int64_t frame = 0;
  const std::function<bool()>* predicate = nullptr;
  RoutineHandle awaited;
};

// Return type of a timed routine (a C++20 coroutine). Started with
// Component::StartRoutine, it runs synchronously up to its first wait and is
// then resumed by the engine; it dies with its owner.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Component* owner = nullptr;
    RoutineHandle self;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
    // Frames come from per-size free lists: once warm, starting a routine
    // (an item's flight, a wait) allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  Handle Release() { return std::exchange(handle, {}); }

  // `co_await Child();` starts the child on the same owner and waits for it.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<promise_type> awaiting);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle(h) {}
  void Destroy() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

// Waits `seconds` of scaled game time (at least one frame).
class Wait {
 public:
  explicit Wait(float seconds) : seconds(seconds) {}
  float Seconds() const { return seconds; }
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}

 private:
  float seconds;
};

// Waits `seconds` of unscaled time (at least one frame).
class WaitUnscaled {
 public:
  explicit WaitUnscaled(float seconds) : seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}

 private:
  float seconds;
};

// Resumes in the routine phase of the next frame.
class NextFrame {
 public:
  NextFrame() = default;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes after LateUpdate of the current frame.
class EndOfFrame {
 public:
  EndOfFrame() = default;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes on the first later frame on which `predicate` holds.
class Until {
 public:
  explicit Until(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}

 private:
  std::function<bool()> predicate;
};

// Explicit form of awaiting a started routine.
inline RoutineHandle WaitRoutine(RoutineHandle handle) { return handle; }

}  // namespace platform
