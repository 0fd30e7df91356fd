/*
 * Stores a save, launches the session on it and drives the player with a held stick. The stick is
 * registered as an axis source with the engine's Input module, so a restart has to let go and
 * unregister it before the engine is replaced, then register it with the new one. Walking and
 * standing run frame by frame and call everyFrame when it is set.
 */
#include "support/ZoneFixture.h"

#include <cmath>

#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "support/SaveBuilder.h"

namespace testing_support {

ZoneFixture::ZoneFixture() { HoldStick(); }

ZoneFixture::~ZoneFixture() { ReleaseStick(); }

void ZoneFixture::HoldStick() { engine->GetModule<platform::Input>().AddAxisSource(stick); }

void ZoneFixture::ReleaseStick() {
  stick.LetGo();
  engine->GetModule<platform::Input>().RemoveAxisSource(stick);
}

void ZoneFixture::RestartEngine() {
  ReleaseStick();
  QuitAndRestart();
  HoldStick();
}

bool ZoneFixture::LaunchZone(const SaveBuilder& save) {
  save.Store();
  return Launch();
}

bool ZoneFixture::LaunchZone(int zone) {
  SaveBuilder save;
  save.InZone(zone);
  return LaunchZone(save);
}

bool ZoneFixture::Relaunch() {
  RestartEngine();
  return Launch();
}

bool ZoneFixture::KillAndRelaunch() {
  ReleaseStick();
  KillAndRestart();
  HoldStick();
  return Launch();
}

// Starts from the scene the hub object is in; with no hub or no scene the answer is null, the same
// as for a path that is not found.
platform::GameObject* ZoneFixture::Find(std::string_view path) const {
  GameplayManager* hub = GameplayManager::Instance();
  platform::Scene* scene = hub != nullptr ? hub->gameObject().scene() : nullptr;
  return scene != nullptr ? scene->Find(path) : nullptr;
}

platform::Vector3 ZoneFixture::PositionOf(std::string_view path) const {
  platform::GameObject* object = Find(path);
  EXPECT_NE(object, nullptr) << "the zone has no " << path;
  return object != nullptr ? object->transform().position() : platform::Vector3(0.0f);
}

platform::Transform& ZoneFixture::PlayerTransform() const {
  platform::GameObject* player = Find("Player");
  EXPECT_NE(player, nullptr) << "the zone has no Player object";
  return player->transform();
}

bool ZoneFixture::WalkTo(const platform::Vector3& target, float maxSeconds, float radius) {
  const int maxFrames = static_cast<int>(std::ceil(maxSeconds * 60.0f));
  // Read once before the walk, so a camera that turns on the way does not change the steering.
  const float yaw = StickSteering::MainCameraYaw();
  const bool arrived = StepUntil(maxFrames, [&] {
    if (everyFrame) everyFrame();
    return stick.SteerTowards(PlayerTransform().position(), target, yaw, radius);
  });
  stick.LetGo();
  return arrived;
}

void ZoneFixture::Stand(float seconds) {
  stick.LetGo();
  // The small deduction keeps a product just above a whole number from costing an extra frame:
  // 6.0000005 gives 6 frames, not 7, and 0.5 seconds still gives 30.
  const int frames = static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
  for (int i = 0; i < frames; ++i) {
    Step();
    if (everyFrame) everyFrame();
  }
}

}  // namespace testing_support
