/*
 * Defines the stages of a visitor's tour together with a table of their names, which the
 * controller also walks to prepare its states.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

namespace Tamberlin::Visitor {

enum class VisitorStateType : int32_t { Idle = 0, MoveToZooSite = 1, ObserveZooSite = 2, Checkout = 3, Leave = 4 };

inline constexpr platform::EnumEntry<VisitorStateType> VisitorStateTypeNames[] = {
    {VisitorStateType::Idle, "Idle"},
    {VisitorStateType::MoveToZooSite, "MoveToZooSite"},
    {VisitorStateType::ObserveZooSite, "ObserveZooSite"},
    {VisitorStateType::Checkout, "Checkout"},
    {VisitorStateType::Leave, "Leave"},
};
// The argument's value is ignored; its type alone selects this overload.
constexpr std::span<const platform::EnumEntry<VisitorStateType>> EnumEntries(VisitorStateType) {
  return VisitorStateTypeNames;
}

}  // namespace Tamberlin::Visitor
