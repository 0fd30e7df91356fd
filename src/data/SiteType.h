/*
 * Numbers the kinds of facility and pairs each with its text name, in a table that generic enum
 * code reaches through EnumEntries. A new kind needs a row in the table as well as an enumerator,
 * since the compiler does not notice a missing row.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

// The kinds of facility of a zone.
enum class SiteType : int32_t {
  FoodProduction = 0,
  FoodStorage = 1,
  FoodTransform = 2,
  Zoo = 3,
  TrashBin = 4,
  Checkout = 5,
  Staff = 6,
  UnlockableWrapper = 7,
  Fishing = 8,
};

inline constexpr platform::EnumEntry<SiteType> SiteTypeNames[] = {
    {SiteType::FoodProduction, "FoodProduction"},
    {SiteType::FoodStorage, "FoodStorage"},
    {SiteType::FoodTransform, "FoodTransform"},
    {SiteType::Zoo, "Zoo"},
    {SiteType::TrashBin, "TrashBin"},
    {SiteType::Checkout, "Checkout"},
    {SiteType::Staff, "Staff"},
    {SiteType::UnlockableWrapper, "UnlockableWrapper"},
    {SiteType::Fishing, "Fishing"},
};
// The argument's value is ignored; its type alone selects this overload, which is how generic code
// finds the right table.
constexpr std::span<const platform::EnumEntry<SiteType>> EnumEntries(SiteType) { return SiteTypeNames; }
