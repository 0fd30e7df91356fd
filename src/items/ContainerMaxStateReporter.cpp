/*
 * Follows a container's state and switches a marker on while it is full. It waits for the
 * container's first initialised signal, then subscribes to its state, and each change places and
 * shows the marker or hides it. Awake and Observe both start this wait, so it can be restarted
 * with another container.
 */
#include "items/ContainerMaxStateReporter.h"

using ContainerState = ItemContainer::ContainerState;

void ContainerMaxStateReporter::Observe(ItemContainer& container, platform::GameObject& marker) {
  observedItemContainer = &container;
  maxIndicatorRoot = &marker;
  WaitForContainer();
}

void ContainerMaxStateReporter::Awake() { WaitForContainer(); }

void ContainerMaxStateReporter::WaitForContainer() {
  // Drops the old state subscription first, so that a previous container can't show the marker
  // again.
  stateSubscription.Set({});
  if (platform::GameObject* marker = maxIndicatorRoot.Get()) marker->SetActive(false);
  ItemContainer* container = observedItemContainer.Get();
  if (container == nullptr) return;
  containerInitializedStateSubscription.Set(
      container->ObservableInitializedState()
          .Observe()
          .First([](bool initialized) { return initialized; })
          .Subscribe([this] {
            // Read again because the container may have gone while this was waiting.
            ItemContainer* observed = observedItemContainer.Get();
            if (observed == nullptr) return;
            // Repeated states are dropped, so the place is asked for once each time the container
            // becomes full.
            stateSubscription.Set(observed->ObservableState().Observe().DistinctUntilChanged().Subscribe(
                [this](ContainerState s) { OnStateChanged(s); }));
          }));
}

void ContainerMaxStateReporter::OnStateChanged(ContainerState state) {
  platform::GameObject* marker = maxIndicatorRoot.Get();
  ItemContainer* container = observedItemContainer.Get();
  if (marker == nullptr || container == nullptr) return;
  if (state != ContainerState::Full) {
    marker->SetActive(false);
    return;
  }
  platform::Vector3 position(0.0f);
  // Without a place the marker stays hidden, as the state before left it.
  if (!container->GetMaxIndicatorPosition(position)) return;
  // Moved before it is shown, so it never appears at its old place.
  marker->transform().SetPosition(position);
  marker->SetActive(true);
}

void ContainerMaxStateReporter::OnDestroy() {
  containerInitializedStateSubscription.Dispose();
  stateSubscription.Dispose();
}

void ContainerMaxStateReporter::Describe(platform::Fields<ContainerMaxStateReporter>& f) {
  f.Add("observedItemContainer", &ContainerMaxStateReporter::observedItemContainer)
      .Add("maxIndicatorRoot", &ContainerMaxStateReporter::maxIndicatorRoot);
}
