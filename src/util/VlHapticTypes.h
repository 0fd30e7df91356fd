#pragma once

#include "util/EnumNames.h"

enum class VlHapticTypes {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

template <>
inline std::span<const EnumName<VlHapticTypes>> EnumNames<VlHapticTypes>() {
  static constexpr EnumName<VlHapticTypes> Names[] = {
      {"Selection", VlHapticTypes::Selection},     {"Success", VlHapticTypes::Success},
      {"Warning", VlHapticTypes::Warning},         {"Failure", VlHapticTypes::Failure},
      {"LightImpact", VlHapticTypes::LightImpact}, {"MediumImpact", VlHapticTypes::MediumImpact},
      {"HeavyImpact", VlHapticTypes::HeavyImpact}, {"RigidImpact", VlHapticTypes::RigidImpact},
      {"SoftImpact", VlHapticTypes::SoftImpact},   {"None", VlHapticTypes::None},
  };
  return Names;
}
