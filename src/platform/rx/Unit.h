#pragma once

namespace platform::rx {

// The value of a stream that only says "it happened": Subject<Unit>, Timer().
struct Unit {
  friend bool operator==(Unit, Unit) { return true; }
};

}  // namespace platform::rx
