/*
 * Supplies what floor regions share: an effect point, switching the object on and off, destroying
 * it, turning a canvas to the camera and pulsing an icon.
 */
#include "player/InteractRegion.h"

#include "core/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

void InteractRegion::SetFXSpawnPoint(platform::Transform* point) {
  if (point != nullptr) fxSpawnPoint = point;
}

void InteractRegion::ToggleVisibility(bool visible) { gameObject().SetActive(visible); }

void InteractRegion::Destroy() { platform::Destroy(gameObject()); }

void InteractRegion::FaceCamera(platform::Transform* canvas) {
  if (canvas == nullptr) return;
  // Sets the rotation once per call and does not track the camera.
  if (GameplayManager* hub = GameplayManager::Instance()) canvas->SetRotation(hub->CameraRotation());
}

platform::Tween InteractRegion::StartIconPulse(platform::Transform& icon) {
  constexpr float PulseScale = 1.3f;
  constexpr float PulseDuration = 0.5f;
  // Yoyo swings between the starting scale and 1.3, so a leftover 1.2 would become the new low
  // end.
  icon.SetLocalScale(platform::Vector3(1.0f));
  return platform::Tweens::Scale(icon, PulseScale, PulseDuration)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Yoyo);
}

void InteractRegion::Describe(platform::Fields<InteractRegion>& f) {
  f.Add("fxSpawnPoint", &InteractRegion::fxSpawnPoint);
}
