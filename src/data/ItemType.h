#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

// The kind of an item, of the items a container accepts and of a
// configuration record. The numbers are stored in data and must not change.
enum class ItemType : int32_t {
  Any = 0,  // a container of kind Any accepts every kind
  Money = 1,
  Poo = 2,
  Grass = 3,
  GrassTuft = 4,
  RedMeat = 5,
  ChickenMeat = 6,
  AnimalAsItem = 7,
  CookedMeat = 8,
  CookedChicken = 9,
  SeaWeed = 10,
  Fish = 11,
  Sushi = 12,
};

inline constexpr platform::EnumEntry<ItemType> ItemTypeNames[] = {
    {ItemType::Any, "Any"},
    {ItemType::Money, "Money"},
    {ItemType::Poo, "Poo"},
    {ItemType::Grass, "Grass"},
    {ItemType::GrassTuft, "GrassTuft"},
    {ItemType::RedMeat, "RedMeat"},
    {ItemType::ChickenMeat, "ChickenMeat"},
    {ItemType::AnimalAsItem, "AnimalAsItem"},
    {ItemType::CookedMeat, "CookedMeat"},
    {ItemType::CookedChicken, "CookedChicken"},
    {ItemType::SeaWeed, "SeaWeed"},
    {ItemType::Fish, "Fish"},
    {ItemType::Sushi, "Sushi"},
};
constexpr std::span<const platform::EnumEntry<ItemType>> EnumEntries(ItemType) { return ItemTypeNames; }
