#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Ref.h"

namespace platform::rx {

class CompositeDisposable;
class Disposable;

// The shared state of one subscription, timer or operator. It ends once, for
// good: through Dispose() on any handle, when its last handle goes away, when
// its source completes, or when the owner it was added to is destroyed.
class DisposableNode : public std::enable_shared_from_this<DisposableNode> {
 public:
  DisposableNode() = default;
  DisposableNode(const DisposableNode&) = delete;
  DisposableNode& operator=(const DisposableNode&) = delete;
  virtual ~DisposableNode() = default;

  void Dispose();
  bool IsDisposed() const { return disposed; }

 protected:
  // Releases what the node holds; runs once, on the first Dispose().
  virtual void OnDispose() {}

 private:
  friend class Disposable;
  // An owner's lifetime entry that ends this node; removed when the node ends first.
  struct OwnerEntry {
    Ref<Component> owner;
    Lifetime::Handle entry;
  };
  std::vector<OwnerEntry> owners;
  bool disposed = false;
};

// Handle of a subscription (or timer). Copies share the subscription: it lives
// while a handle, an owner's lifetime or a CompositeDisposable holds it, so a
// result nobody keeps ends at once. Dispose() on any copy ends it for all.
class Disposable {
 public:
  Disposable() = default;  // empty: already disposed
  explicit Disposable(std::shared_ptr<DisposableNode> node);

  void Dispose();
  bool IsDisposed() const;

  // Ends the subscription when `owner` is destroyed; ending it earlier removes
  // it from the owner's lifetime. Returns this handle, for early disposal.
  Disposable AddTo(Component& owner) const;
  Disposable AddTo(CompositeDisposable& group) const;

 private:
  // Shared by the copies of one handle; the last copy ends the node.
  struct Keeper {
    explicit Keeper(std::shared_ptr<DisposableNode> node) : node(std::move(node)) {}
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;
    ~Keeper();
    std::shared_ptr<DisposableNode> node;
  };
  std::shared_ptr<Keeper> keeper;
};

}  // namespace platform::rx
