// The hub's side of the zone map: the markers over the sites and the map camera.
#include <algorithm>

#include "core/GameplayManager.h"
#include "core/IMapCameraController.h"
#include "core/IMapMarkerEntity.h"
#include "platform/core/GameObject.h"

// Keeps the zone's map markers in one list without duplicates and switches them together when the
// map is shown or hidden. A stored reference can read as null, so registering and unregistering
// both sweep such entries out, while counting and toggling skip them. The map camera is looked up
// on its scene object at each call, and markers are turned towards it only when they are shown.
void GameplayManager::RegisterMapMarkerEntity(IMapMarkerEntity& marker) {
  std::erase_if(mapMarkerEntities, [](const platform::InterfaceRef<IMapMarkerEntity>& m) { return m == nullptr; });
  const bool known = std::any_of(mapMarkerEntities.begin(), mapMarkerEntities.end(),
                                 [&](const platform::InterfaceRef<IMapMarkerEntity>& m) { return m == &marker; });
  if (!known) mapMarkerEntities.emplace_back(marker);
}

// A marker that was never registered matches nothing, so the call then only sweeps out null
// entries.
void GameplayManager::UnregisterMapMapMarkerEntity(IMapMarkerEntity& marker) {
  std::erase_if(mapMarkerEntities,
                [&](const platform::InterfaceRef<IMapMarkerEntity>& m) { return m == nullptr || m == &marker; });
}

size_t GameplayManager::MapMarkerEntityCount() const {
  return static_cast<size_t>(std::count_if(mapMarkerEntities.begin(), mapMarkerEntities.end(),
                                           [](const platform::InterfaceRef<IMapMarkerEntity>& m) { return m != nullptr; }));
}

IMapCameraController* GameplayManager::MapCameraController() const {
  platform::GameObject* object = mapCameraController.Get();
  return object == nullptr ? nullptr : object->GetComponent<IMapCameraController>();
}

void GameplayManager::ToggleMapMarkerEntitiesVisibility(bool visible) {
  const IMapCameraController* camera = MapCameraController();
  // Without a camera or its transform the markers still change visibility and are just not
  // aligned.
  const platform::Transform* cameraTransform = camera != nullptr ? camera->MapCameraTransform() : nullptr;
  // A snapshot: a marker may leave while it is being shown.
  const std::vector<platform::InterfaceRef<IMapMarkerEntity>> markers = mapMarkerEntities;
  for (const auto& ref : markers) {
    IMapMarkerEntity* marker = ref.Get();
    if (marker == nullptr) continue;
    marker->SetVisibility(visible);
    if (visible && cameraTransform != nullptr) marker->AlignWithCameraView(*cameraTransform);
  }
}
