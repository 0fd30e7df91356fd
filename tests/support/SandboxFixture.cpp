/*
 * Starts the real session in the sandbox by setting static overrides on the game managers, then
 * loading the splash scene and stepping until zone 0 is playable.
 */
#include "support/SandboxFixture.h"

#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/SceneIndex.h"
#include "platform/core/SceneManager.h"

namespace testing_support {

SandboxFixture::SandboxFixture() {
  GameManager::SetGameplaySceneOverride(SceneIndex::Sandbox);
  GameManager::SetStartZoneOverride(0);
}

SandboxFixture::~SandboxFixture() {
  GameManager::SetGameplaySceneOverride(std::nullopt);
  GameplayManager::GrantMoneyAtStart(0);
}

bool SandboxFixture::LaunchSandbox(int grantMoney) {
  GameplayManager::GrantMoneyAtStart(grantMoney);
  if (!engine->Scenes().LoadSceneNow(static_cast<int>(SceneIndex::Splash))) return false;
  return StepUntilZonePlayable(0);
}

bool SandboxFixture::RestartSandbox() {
  RestartEngine();
  // Takes the default grant of 0, so a restart adds no money to the save.
  return LaunchSandbox();
}

}  // namespace testing_support
