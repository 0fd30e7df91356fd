#include "platform/rx/CompositeDisposable.h"

#include <algorithm>
#include <utility>

namespace platform::rx {

void CompositeDisposable::Add(Disposable disposable) {
  if (disposed) {
    disposable.Dispose();
    return;
  }
  if (disposable.IsDisposed()) return;
  // Members that ended on their own are dropped before the storage grows, so
  // a long-lived group stays as large as its live members.
  if (items.size() == items.capacity()) std::erase_if(items, [](const Disposable& d) { return d.IsDisposed(); });
  items.push_back(std::move(disposable));
}

void CompositeDisposable::Clear() {
  // Ending a member may add to this group; work on a taken copy.
  std::vector<Disposable> taken = std::exchange(items, {});
  for (Disposable& d : taken) d.Dispose();
  // A group cleared on every state exit keeps its storage for the next entry.
  taken.clear();
  if (items.empty()) items = std::move(taken);
}

void CompositeDisposable::Dispose() {
  if (disposed) return;
  disposed = true;
  Clear();
}

size_t CompositeDisposable::Count() const {
  return static_cast<size_t>(
      std::count_if(items.begin(), items.end(), [](const Disposable& d) { return !d.IsDisposed(); }));
}

}  // namespace platform::rx
