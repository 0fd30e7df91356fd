/*
 * Prepares a scene in which floor regions can be spawned from their prefabs: a tilted main camera,
 * a gameplay hub with its configuration, and a haptics backend the test can inspect. The hub is a
 * reference member, so it is created in the initialiser list, before the haptics are replaced.
 */
#include "support/RegionFixture.h"

#include "data/GameplayConfig.h"
#include "platform/services/Haptics.h"
#include "util/VLVibrate.h"

namespace testing_support {

namespace {
std::shared_ptr<GameplayConfig> ShippedConfig() {
  // The file is loaded once per process, and a failed load is reported on that first use only;
  // later tests then run on the default configuration.
  static const std::shared_ptr<const GameplayConfig> shipped = [] {
    std::string error;
    std::shared_ptr<const GameplayConfig> loaded = GameplayConfig::Load(error);
    EXPECT_NE(loaded, nullptr) << error;
    return loaded ? loaded : std::make_shared<const GameplayConfig>();
  }();
  // Each test may change its own copy (the zone's baseline price).
  return std::make_shared<GameplayConfig>(*shipped);
}
}  // namespace

RegionFixture::RegionFixture() : hub(CreateHub()) {
  auto backend = std::make_unique<platform::NullHaptics>();
  // The raw pointer is taken before ownership moves to the engine's module, so it is valid only
  // while that backend stays installed.
  haptics = backend.get();
  engine->GetModule<platform::Haptics>().SetBackend(std::move(backend));
  VLVibrate::SetHapticEnabled(true);
}

GameplayManager& RegionFixture::CreateHub() {
  platform::GameObject& camera = platform::GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetEulerAngles(CameraAngles);
  camera.AddComponent<platform::Camera>();
  // Configured before it wakes, as the zone scene does.
  platform::GameObject& object = platform::GameObject::Create("Hub");
  object.SetActive(false);
  auto& created = object.AddComponent<GameplayManager>();
  created.config = ShippedConfig();
  object.SetActive(true);
  return created;
}

}  // namespace testing_support
