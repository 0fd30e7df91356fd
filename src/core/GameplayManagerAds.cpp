// The joystick: switched off for chases, fishing and travel, and reset after
// every full-screen advert.
#include "core/GameplayManager.h"
#include "core/IAdvertLayer.h"
#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"

void GameplayManager::ToggleJoystickInput(bool on) {
  platform::GameObject* canvas = joyStickCanvas.Get();
  if (canvas == nullptr) return;
  if (!on) {
    if (platform::Joystick* stick = simpleJoystick.Get()) stick->Release();
  }
  canvas->SetActive(on);
}

void GameplayManager::ReleaseJoystick() {
  if (platform::Joystick* stick = simpleJoystick.Get()) stick->Release();
  if (platform::GameObject* canvas = joyStickCanvas.Get()) {
    // Hiding and showing the canvas resets the stick's view as well.
    canvas->SetActive(false);
    canvas->SetActive(true);
  }
}

void GameplayManager::SubscribeAdverts() {
  if (IAdvertLayer* ads = IAdvertLayer::Current()) {
    ads->FinishFullscreenAdsEvent().AddListener(*this, &GameplayManager::ReleaseJoystick);
  }
}

void GameplayManager::StartAdverts() {
  if (IAdvertLayer* ads = IAdvertLayer::Current()) ads->ShowInterAdsRegularlyIfNeeded();
}

void GameplayManager::UnsubscribeAdverts() {
  if (IAdvertLayer* ads = IAdvertLayer::Current()) {
    ads->FinishFullscreenAdsEvent().RemoveListener(*this, &GameplayManager::ReleaseJoystick);
  }
}
