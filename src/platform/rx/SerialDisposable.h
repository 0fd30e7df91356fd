#pragma once

#include "platform/rx/Disposable.h"

namespace platform::rx {

// Holds at most one subscription: setting a new one ends the previous one
// (a restarted countdown, the current target's stream). Destroying it ends the held one.
class SerialDisposable {
 public:
  SerialDisposable() = default;
  SerialDisposable(const SerialDisposable&) = delete;
  SerialDisposable& operator=(const SerialDisposable&) = delete;
  ~SerialDisposable() { Dispose(); }

  // After Dispose() every newly set subscription ends at once.
  void Set(Disposable disposable);
  const Disposable& Get() const { return current; }
  void Dispose();
  bool IsDisposed() const { return disposed; }

 private:
  Disposable current;
  bool disposed = false;
};

}  // namespace platform::rx
