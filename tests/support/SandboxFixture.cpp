#include "support/SandboxFixture.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/SceneIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace testing_support {

SandboxFixture::SandboxFixture() {
  GameManager::SetGameplaySceneOverride(SceneIndex::Sandbox);
  GameManager::SetStartZoneOverride(0);
  HoldStick();
}

SandboxFixture::~SandboxFixture() {
  engine->GetModule<platform::Input>().RemoveAxisSource(stick);
  GameManager::SetGameplaySceneOverride(std::nullopt);
  GameplayManager::GrantMoneyAtStart(0);
}

void SandboxFixture::HoldStick() { engine->GetModule<platform::Input>().AddAxisSource(stick); }

bool SandboxFixture::LaunchSandbox(int grantMoney) {
  GameplayManager::GrantMoneyAtStart(grantMoney);
  if (!engine->Scenes().LoadSceneNow(static_cast<int>(SceneIndex::Splash))) return false;
  return StepUntilZonePlayable(0);
}

bool SandboxFixture::RestartSandbox() {
  stick.value = platform::Vector2(0.0f);
  engine->GetModule<platform::Input>().RemoveAxisSource(stick);
  QuitAndRestart();
  HoldStick();
  return LaunchSandbox();
}

platform::GameObject* SandboxFixture::Find(std::string_view path) const {
  GameplayManager* hub = GameplayManager::Instance();
  platform::Scene* scene = hub != nullptr ? hub->gameObject().scene() : nullptr;
  return scene != nullptr ? scene->Find(path) : nullptr;
}

platform::Transform& SandboxFixture::PlayerTransform() const {
  platform::GameObject* player = Find("Player");
  EXPECT_NE(player, nullptr) << "the sandbox has no Player object";
  return player->transform();
}

bool SandboxFixture::WalkTo(const platform::Vector3& target, float maxSeconds, float radius) {
  const int maxFrames = static_cast<int>(std::ceil(maxSeconds * 60.0f));
  const bool arrived = StepUntil(maxFrames, [&] {
    if (everyFrame) everyFrame();
    const platform::Vector3 position = PlayerTransform().position();
    const platform::Vector2 offset(target.x - position.x, target.z - position.z);
    const float distance = glm::length(offset);
    if (distance <= radius) return true;
    // Ease off near the target so one frame's stride does not overshoot it.
    stick.value = offset / distance * std::min(1.0f, distance / 0.6f);
    return false;
  });
  stick.value = platform::Vector2(0.0f);
  return arrived;
}

void SandboxFixture::Stand(float seconds) {
  stick.value = platform::Vector2(0.0f);
  const int frames = static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
  for (int i = 0; i < frames; ++i) {
    Step();
    if (everyFrame) everyFrame();
  }
}

}  // namespace testing_support
