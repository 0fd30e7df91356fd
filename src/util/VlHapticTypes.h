/*
 * Gives the haptic types fixed numbers and pairs them with their names for the enum name helpers.
 */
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

/* A type added to the enum needs its own entry here too, because the table is written out by hand. */
inline constexpr platform::EnumEntry<VlHapticTypes> VlHapticTypesNames[] = {
    {VlHapticTypes::Selection, "Selection"},     {VlHapticTypes::Success, "Success"},
    {VlHapticTypes::Warning, "Warning"},         {VlHapticTypes::Failure, "Failure"},
    {VlHapticTypes::LightImpact, "LightImpact"}, {VlHapticTypes::MediumImpact, "MediumImpact"},
    {VlHapticTypes::HeavyImpact, "HeavyImpact"}, {VlHapticTypes::RigidImpact, "RigidImpact"},
    {VlHapticTypes::SoftImpact, "SoftImpact"},   {VlHapticTypes::None, "None"},
};
/* The argument only selects the overload by its type; its value is not used. */
constexpr std::span<const platform::EnumEntry<VlHapticTypes>> EnumEntries(VlHapticTypes) { return VlHapticTypesNames; }
