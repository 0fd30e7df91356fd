#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// The lifetime bag of an owner: jobs bound to the owner (subscriptions, timers,
// delayed calls) add an end action here; End() runs them all once, newest
// first, when the owner is destroyed. A job that finishes on its own removes
// itself so the bag does not grow.
class Lifetime {
 public:
  using Handle = uint32_t;
  static constexpr Handle None = 0;

  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  ~Lifetime() { End(); }

  // Adding to an ended lifetime runs the action at once and returns None.
  Handle Add(std::function<void()> onEnd);
  // Room for `count` jobs at once, so adding that many later asks the heap for nothing.
  void Reserve(size_t count) { entries.reserve(count); }
  // Forgets the action without running it.
  void Remove(Handle handle);
  void End();
  bool Ended() const { return ended; }
  size_t Count() const { return entries.size(); }

 private:
  struct Entry {
    Handle handle;
    std::function<void()> onEnd;
  };
  std::vector<Entry> entries;
  Handle nextHandle = 1;
  bool ended = false;
};

}  // namespace platform
