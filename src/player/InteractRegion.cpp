#include "player/InteractRegion.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void InteractRegion::SetFXSpawnPoint(platform::Transform* point) {
  if (point != nullptr) fxSpawnPoint = point;
}

void InteractRegion::ToggleVisibility(bool visible) { gameObject().SetActive(visible); }

void InteractRegion::Destroy() { platform::Destroy(gameObject()); }
