/*
 * Both methods update the members before ending the old subscription, so code that calls back in
 * during that Dispose meets the new state.
 */
#include "platform/rx/SerialDisposable.h"

#include <utility>

namespace platform::rx {

void SerialDisposable::Set(Disposable disposable) {
  if (disposed) {
    disposable.Dispose();
    return;
  }
  Disposable previous = std::exchange(current, std::move(disposable));
  previous.Dispose();
}

void SerialDisposable::Dispose() {
  if (disposed) return;
  disposed = true;
  Disposable previous = std::exchange(current, {});
  previous.Dispose();
}

}  // namespace platform::rx
