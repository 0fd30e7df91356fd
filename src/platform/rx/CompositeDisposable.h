#pragma once

#include <cstddef>
#include <vector>

#include "platform/rx/Disposable.h"

namespace platform::rx {

// A group of subscriptions ended together. Destroying the group ends them too.
class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable() { Dispose(); }

  // Adding to a disposed group ends the subscription at once.
  void Add(Disposable disposable);
  // Ends every member; the group stays usable.
  void Clear();
  // Ends every member and every later addition.
  void Dispose();
  bool IsDisposed() const { return disposed; }
  // Members that have not ended yet.
  size_t Count() const;

 private:
  std::vector<Disposable> items;
  bool disposed = false;
};

}  // namespace platform::rx
