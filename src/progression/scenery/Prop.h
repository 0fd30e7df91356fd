#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Math.h"
#include "platform/data/EnumNames.h"
#include "platform/render/Material.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
}  // namespace platform

// The decoration of the zones, each a small assembly of primitives.
enum class PropKind : int32_t {
  Acacia,  // savanna tree with a flat crown
  Baobab,  // thick trunk, small crown
  TermiteMound,
  Rock,
  DryGrass,
  RoundTree,  // meadow tree
  Pine,
  Bush,
  Flowers,
  Mushroom,
  Palm,  // coast
  Shell,
  Buoy,
  Reeds,
  Driftwood,
  BeachUmbrella,
  Lamp,  // shared
  Bench,
  SignPost,
};

inline constexpr platform::EnumEntry<PropKind> PropKindNames[] = {
    {PropKind::Acacia, "Acacia"},
    {PropKind::Baobab, "Baobab"},
    {PropKind::TermiteMound, "TermiteMound"},
    {PropKind::Rock, "Rock"},
    {PropKind::DryGrass, "DryGrass"},
    {PropKind::RoundTree, "RoundTree"},
    {PropKind::Pine, "Pine"},
    {PropKind::Bush, "Bush"},
    {PropKind::Flowers, "Flowers"},
    {PropKind::Mushroom, "Mushroom"},
    {PropKind::Palm, "Palm"},
    {PropKind::Shell, "Shell"},
    {PropKind::Buoy, "Buoy"},
    {PropKind::Reeds, "Reeds"},
    {PropKind::Driftwood, "Driftwood"},
    {PropKind::BeachUmbrella, "BeachUmbrella"},
    {PropKind::Lamp, "Lamp"},
    {PropKind::Bench, "Bench"},
    {PropKind::SignPost, "SignPost"},
};
constexpr std::span<const platform::EnumEntry<PropKind>> EnumEntries(PropKind) { return PropKindNames; }

// Builds one prop under its object when it wakes. `variant` picks among a
// few colourings and shapes of the kind, so rows of props do not look copied.
class Prop : public VLBehaviour {
 public:
  PropKind kind = PropKind::Rock;
  int variant = 0;

  static void Describe(platform::Fields<Prop>& f);

  // The parts of `kind` under `parent` (unit size; scale the parent).
  static void Build(platform::GameObject& parent, PropKind kind, int variant);

 protected:
  void Awake() override;
};
