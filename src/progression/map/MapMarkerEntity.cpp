/*
 * Announces a map marker to the zone hub for as long as it exists and controls how it looks.
 * Showing and hiding switch only the canvas object, and the marker starts hidden. Each part is
 * optional and is skipped when not set.
 */
#include "progression/map/MapMarkerEntity.h"

#include <string>

#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/ui/Text.h"

void MapMarkerEntity::Describe(platform::Fields<MapMarkerEntity>& f) {
  f.Add("canvasTransform", &MapMarkerEntity::canvasTransform)
      .Add("lockedLayer", &MapMarkerEntity::lockedLayer)
      .Add("unlockedLayer", &MapMarkerEntity::unlockedLayer)
      .Add("markerLabel", &MapMarkerEntity::markerLabel);
}

void MapMarkerEntity::Awake() {
  if (GameplayManager* hub = GameplayManager::Instance()) hub->RegisterMapMarkerEntity(*this);
  SetVisibility(false);
}

void MapMarkerEntity::OnDestroy() {
  if (GameplayManager* hub = GameplayManager::Instance()) hub->UnregisterMapMapMarkerEntity(*this);
}

void MapMarkerEntity::SetVisibility(bool visible) {
  if (platform::Transform* canvas = canvasTransform.Get()) canvas->gameObject().SetActive(visible);
}

bool MapMarkerEntity::IsVisible() const {
  const platform::Transform* canvas = canvasTransform.Get();
  // Also false when a parent is inactive, so it can differ from the last SetVisibility call.
  return canvas != nullptr && canvas->gameObject().activeInHierarchy();
}

void MapMarkerEntity::AlignWithCameraView(const platform::Transform& cameraTransform) {
  // Takes the camera's rotation as it is instead of aiming at its position, so markers aligned to
  // one camera are parallel.
  if (platform::Transform* canvas = canvasTransform.Get()) canvas->SetRotation(cameraTransform.rotation());
}

void MapMarkerEntity::SetUnlockedState(bool unlocked) {
  // The two layers get opposite states, so one replaces the other.
  if (platform::GameObject* locked = lockedLayer.Get()) locked->SetActive(!unlocked);
  if (platform::GameObject* open = unlockedLayer.Get()) open->SetActive(unlocked);
}

void MapMarkerEntity::SetMarkerLabel(std::string_view label) {
  platform::ui::Text* text = markerLabel.Get();
  if (text == nullptr) return;
  text->SetText(std::string(label));
  // Shows the label even if its object was switched off in the scene.
  text->gameObject().SetActive(true);
  labelGiven = true;
}
