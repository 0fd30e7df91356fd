#include "platform/rx/Disposable.h"

#include <utility>

#include "platform/core/SmallBlockPool.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform::rx {

void DisposableNode::Dispose() {
  if (disposed) return;
  disposed = true;
  // Releasing resources or lifetime entries may drop the last outside reference.
  const std::shared_ptr<DisposableNode> self = weak_from_this().lock();
  OnDispose();
  std::vector<OwnerEntry> entries = std::exchange(owners, {});
  for (const OwnerEntry& e : entries) {
    Component* owner = e.owner.Get();
    if (owner != nullptr && !owner->GetLifetime().Ended()) owner->GetLifetime().Remove(e.entry);
  }
}

Disposable::Keeper::~Keeper() {
  if (node) node->Dispose();
}

Disposable::Disposable(std::shared_ptr<DisposableNode> node) {
  if (node) keeper = MakePooledShared<Keeper>(std::move(node));
}

void Disposable::Dispose() {
  if (!keeper) return;
  // Take the keeper out first: ending the node may destroy other copies of it.
  std::shared_ptr<Keeper> k = std::move(keeper);
  k->node->Dispose();
}

bool Disposable::IsDisposed() const { return !keeper || keeper->node->IsDisposed(); }

Disposable Disposable::AddTo(Component& owner) const {
  if (IsDisposed()) return *this;
  // An ended lifetime runs the action at once and hands back None.
  const Lifetime::Handle entry = owner.GetLifetime().Add([handle = *this]() mutable { handle.Dispose(); });
  if (entry != Lifetime::None && !keeper->node->IsDisposed()) {
    keeper->node->owners.push_back({Ref<Component>(owner), entry});
  }
  return *this;
}

Disposable Disposable::AddTo(CompositeDisposable& group) const {
  group.Add(*this);
  return *this;
}

}  // namespace platform::rx
