#pragma once

#include <cstdint>

#include "util/EnumNames.h"

// Every sound effect of the game. Values are stored in data files: never renumber.
enum class SoundType : int32_t {
  None = -1,
  Button = 0,
  OpenPopup = 1,
  ClosePopup = 2,
  Pop = 3,
  Drip = 4,
  CashRegister = 5,
  Whack = 6,
  ElectricCar = 7,
  Success = 8,
  Upgrade = 9,
  Chicken = 10,
  Money = 11,
  Unlock = 12,
  Huggy = 13,
  Kissy_Missy = 14,  // NOLINT(readability-identifier-naming): the name the data uses
  Mommy = 15,
  Cheetah = 16,
  Bunzo_Bunny = 17,  // NOLINT(readability-identifier-naming): the name the data uses
  Freddy = 18,
  Chica = 19,
  Bonnie = 20,
  Foxy = 21,
  Penguin = 22,
  PolarBear = 23,
  Beaver = 24,
  SeaLion = 25,
  Siren_Head = 26,  // NOLINT(readability-identifier-naming): the name the data uses
};

inline constexpr int SoundTypeCount = 27;  // Button .. Siren_Head

template <>
inline std::span<const EnumName<SoundType>> EnumNames<SoundType>() {
  static constexpr EnumName<SoundType> Names[] = {
      {"None", SoundType::None},
      {"Button", SoundType::Button},
      {"OpenPopup", SoundType::OpenPopup},
      {"ClosePopup", SoundType::ClosePopup},
      {"Pop", SoundType::Pop},
      {"Drip", SoundType::Drip},
      {"CashRegister", SoundType::CashRegister},
      {"Whack", SoundType::Whack},
      {"ElectricCar", SoundType::ElectricCar},
      {"Success", SoundType::Success},
      {"Upgrade", SoundType::Upgrade},
      {"Chicken", SoundType::Chicken},
      {"Money", SoundType::Money},
      {"Unlock", SoundType::Unlock},
      {"Huggy", SoundType::Huggy},
      {"Kissy_Missy", SoundType::Kissy_Missy},
      {"Mommy", SoundType::Mommy},
      {"Cheetah", SoundType::Cheetah},
      {"Bunzo_Bunny", SoundType::Bunzo_Bunny},
      {"Freddy", SoundType::Freddy},
      {"Chica", SoundType::Chica},
      {"Bonnie", SoundType::Bonnie},
      {"Foxy", SoundType::Foxy},
      {"Penguin", SoundType::Penguin},
      {"PolarBear", SoundType::PolarBear},
      {"Beaver", SoundType::Beaver},
      {"SeaLion", SoundType::SeaLion},
      {"Siren_Head", SoundType::Siren_Head},
  };
  return Names;
}
