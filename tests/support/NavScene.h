#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace testing_support {

// Scene pieces for navigation and movement tests.

// A walkable slab whose top is at `topY`, centred on (center.x, center.z).
platform::GameObject& AddGround(const platform::Vector2& center, const platform::Vector2& size, float topY = 0.0f);

// A wall standing on the ground: carved out of the navigation mesh and solid
// for character movers.
platform::GameObject& AddWall(const platform::Vector3& center, const platform::Vector3& size);

}  // namespace testing_support
