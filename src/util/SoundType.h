/*
 * Defines the sound identifiers together with the table that ties each one to its text name. The
 * number and the name are separate keys to the same sound, so a new sound needs an unused value, a
 * row in the table and a higher count.
 */
#pragma once

#include <cstdint>
#include <span>

#include "util/EnumNames.h"

// Every sound effect of the game. Values are stored in data files: never renumber.
enum class SoundType : int32_t {
  // Lies outside 0..SoundTypeCount - 1, so rule it out before using a sound as an array index. A
  // value-initialized SoundType is Button, not None.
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

// Leaves out None; it equals the highest value plus one (26 + 1) only while the values run without
// gaps.
inline constexpr int SoundTypeCount = 27;  // Button .. Siren_Head

inline constexpr platform::EnumEntry<SoundType> SoundTypeNames[] = {
    {SoundType::None, "None"},
    {SoundType::Button, "Button"},
    {SoundType::OpenPopup, "OpenPopup"},
    {SoundType::ClosePopup, "ClosePopup"},
    {SoundType::Pop, "Pop"},
    {SoundType::Drip, "Drip"},
    {SoundType::CashRegister, "CashRegister"},
    {SoundType::Whack, "Whack"},
    {SoundType::ElectricCar, "ElectricCar"},
    {SoundType::Success, "Success"},
    {SoundType::Upgrade, "Upgrade"},
    {SoundType::Chicken, "Chicken"},
    {SoundType::Money, "Money"},
    {SoundType::Unlock, "Unlock"},
    {SoundType::Huggy, "Huggy"},
    {SoundType::Kissy_Missy, "Kissy_Missy"},
    {SoundType::Mommy, "Mommy"},
    {SoundType::Cheetah, "Cheetah"},
    {SoundType::Bunzo_Bunny, "Bunzo_Bunny"},
    {SoundType::Freddy, "Freddy"},
    {SoundType::Chica, "Chica"},
    {SoundType::Bonnie, "Bonnie"},
    {SoundType::Foxy, "Foxy"},
    {SoundType::Penguin, "Penguin"},
    {SoundType::PolarBear, "PolarBear"},
    {SoundType::Beaver, "Beaver"},
    {SoundType::SeaLion, "SeaLion"},
    {SoundType::Siren_Head, "Siren_Head"},
};
// The argument's value is ignored; its type alone selects this table among the overloads.
constexpr std::span<const platform::EnumEntry<SoundType>> EnumEntries(SoundType) { return SoundTypeNames; }
