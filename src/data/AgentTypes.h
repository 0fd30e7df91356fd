/*
 * Defines the agent kinds as 32-bit enums with fixed numbers, each paired with a table of names.
 * An EnumEntries overload per enum hands its table out as a span, and the argument's type selects
 * the overload. Enum and table are kept in step by hand, so a new kind needs an enumerator and a
 * row.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

// The kinds that key the animal, visitor and staff records.

enum class AnimalType : int32_t {
  // The numbers are written out so that inserting or reordering a kind does not shift the others.
  Pink = 0,
  Green = 1,
  Orange = 2,
  Cheetah = 3,
  Blue = 4,
  Freddy = 5,
  Chica = 6,
  Bonnie = 7,
  Foxy = 8,
  Huggy = 9,
  Mommy = 10,
  KissyMissy = 11,
  SeaLion = 12,
  Yellow = 13,
  Bunzo = 14,
};

// A kind missing from this table still compiles but has no name to be found by.
inline constexpr platform::EnumEntry<AnimalType> AnimalTypeNames[] = {
    {AnimalType::Pink, "Pink"},       {AnimalType::Green, "Green"},   {AnimalType::Orange, "Orange"},
    {AnimalType::Cheetah, "Cheetah"}, {AnimalType::Blue, "Blue"},     {AnimalType::Freddy, "Freddy"},
    {AnimalType::Chica, "Chica"},     {AnimalType::Bonnie, "Bonnie"}, {AnimalType::Foxy, "Foxy"},
    {AnimalType::Huggy, "Huggy"},     {AnimalType::Mommy, "Mommy"},   {AnimalType::KissyMissy, "KissyMissy"},
    {AnimalType::SeaLion, "SeaLion"}, {AnimalType::Yellow, "Yellow"}, {AnimalType::Bunzo, "Bunzo"},
};
constexpr std::span<const platform::EnumEntry<AnimalType>> EnumEntries(AnimalType) { return AnimalTypeNames; }

enum class VisitorType : int32_t {
  Single = 0,
  Couple = 1,
  Family = 2,
};

inline constexpr platform::EnumEntry<VisitorType> VisitorTypeNames[] = {
    {VisitorType::Single, "Single"}, {VisitorType::Couple, "Couple"}, {VisitorType::Family, "Family"}};
constexpr std::span<const platform::EnumEntry<VisitorType>> EnumEntries(VisitorType) { return VisitorTypeNames; }

// These numbers do not line up with WorkTaskType, so never cast between the two: Feed and CleanPoo
// agree, but Fish is 2 there, which is Security here, while Fisher is 4.
enum class StaffType : int32_t {
  Feed = 0,
  CleanPoo = 1,
  Security = 2,
  Cashier = 3,
  Fisher = 4,
};

inline constexpr platform::EnumEntry<StaffType> StaffTypeNames[] = {{StaffType::Feed, "Feed"},
                                                                    {StaffType::CleanPoo, "CleanPoo"},
                                                                    {StaffType::Security, "Security"},
                                                                    {StaffType::Cashier, "Cashier"},
                                                                    {StaffType::Fisher, "Fisher"}};
constexpr std::span<const platform::EnumEntry<StaffType>> EnumEntries(StaffType) { return StaffTypeNames; }

// Money and Animal are what the thief is after; this Animal is unrelated to the values of
// AnimalType.
enum class ThiefType : int32_t {
  Money = 0,
  Animal = 1,
};

inline constexpr platform::EnumEntry<ThiefType> ThiefTypeNames[] = {{ThiefType::Money, "Money"},
                                                                    {ThiefType::Animal, "Animal"}};
constexpr std::span<const platform::EnumEntry<ThiefType>> EnumEntries(ThiefType) { return ThiefTypeNames; }
