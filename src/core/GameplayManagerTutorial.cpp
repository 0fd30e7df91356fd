// The zone hub's part in the guided start.
#include "core/GameplayManager.h"
#include "core/ITutorialManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void GameplayManager::StartTutorial() {
  platform::GameObject* object = tutorialManager.Get();
  if (object == nullptr) return;
  // A save that has finished the tutorial never reaches Initialize: the tutorial object is removed
  // here, and a missing object just ends the call.
  if (data->TutorialFinished) {
    platform::Destroy(*object);
    return;
  }
  if (auto* tutorial = object->GetComponent<ITutorialManager>()) tutorial->Initialize();
}
