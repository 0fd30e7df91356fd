#include "platform/core/Lifetime.h"

#include <algorithm>

namespace platform {

namespace {
constexpr size_t LifetimeFirstCapacity = 4;
}  // namespace

Lifetime::Handle Lifetime::Add(std::function<void()> onEnd) {
  if (ended) {
    if (onEnd) onEnd();
    return None;
  }
  const Handle handle = nextHandle++;
  if (nextHandle == None) nextHandle = 1;
  // Owners that hold one job usually soon hold a few (a tween beside a
  // subscription): one block for four rather than growing one by one.
  if (entries.empty() && entries.capacity() == 0) entries.reserve(LifetimeFirstCapacity);
  entries.push_back({handle, std::move(onEnd)});
  return handle;
}

void Lifetime::Remove(Handle handle) {
  if (handle == None) return;
  auto it = std::find_if(entries.begin(), entries.end(), [handle](const Entry& e) { return e.handle == handle; });
  if (it != entries.end()) entries.erase(it);
}

void Lifetime::End() {
  if (ended) return;
  ended = true;
  // An end action may remove other entries; take them one at a time from the back.
  while (!entries.empty()) {
    std::function<void()> action = std::move(entries.back().onEnd);
    entries.pop_back();
    if (action) action();
  }
}

}  // namespace platform
