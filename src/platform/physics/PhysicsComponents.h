#pragma once

#include <span>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/physics/CapsuleCollider.h"

namespace platform {

inline constexpr EnumEntry<CapsuleCollider::Direction> CapsuleDirectionNames[] = {
    {CapsuleCollider::Direction::X, "X"}, {CapsuleCollider::Direction::Y, "Y"}, {CapsuleCollider::Direction::Z, "Z"}};
constexpr std::span<const EnumEntry<CapsuleCollider::Direction>> EnumEntries(CapsuleCollider::Direction) {
  return CapsuleDirectionNames;
}

// Registers the colliders and PhysicsBody, so scenes and prefabs can name them.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace platform
