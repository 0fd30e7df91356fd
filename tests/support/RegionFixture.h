#pragma once

#include <string_view>

#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/services/NullHaptics.h"
#include "support/SessionFixture.h"

namespace testing_support {

// A zone hub with the shipped configuration, stored preferences in a fresh
// folder, a main camera looking down like the game's, and recorded haptics:
// the floor regions from data/prefabs/regions built in it.
class RegionFixture : public SessionFixture {
 protected:
  RegionFixture();

  // An instance of "regions/<name>" at `position`, with its component `R`.
  template <class R>
  R& Spawn(std::string_view name, const platform::Vector3& position = platform::Vector3(0.0f)) {
    platform::GameObject* object = platform::Instantiate(platform::Prefab::Load("regions/" + std::string(name)),
                                                         position, platform::math::Identity());
    EXPECT_NE(object, nullptr) << name;
    R* region = object != nullptr ? object->GetComponent<R>() : nullptr;
    EXPECT_NE(region, nullptr) << name;
    return *region;
  }

  GameplayManager& hub;
  platform::NullHaptics* haptics = nullptr;
  static constexpr platform::Vector3 CameraAngles{45.0f, 0.0f, 0.0f};

 private:
  static GameplayManager& CreateHub();
};

}  // namespace testing_support
