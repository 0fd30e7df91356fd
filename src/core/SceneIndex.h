/*
 * Numbers the game's scenes and pairs each number with a text name.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

// The scenes by build index.
enum class SceneIndex : int32_t {
  // Negative, so it can't collide with a real scene, whose numbers start at 0.
  NONE = -1,
  Logo = 0,
  Splash = 1,
  Gameplay = 2,
  Gameplay2 = 3,
  Gameplay3 = 4,
  Sandbox = 5,  // the developer's playground (--demo slice); plays as zone 0
};

inline constexpr platform::EnumEntry<SceneIndex> SceneIndexNames[] = {
    {SceneIndex::NONE, "NONE"},         {SceneIndex::Logo, "Logo"},           {SceneIndex::Splash, "Splash"},
    {SceneIndex::Gameplay, "Gameplay"}, {SceneIndex::Gameplay2, "Gameplay2"}, {SceneIndex::Gameplay3, "Gameplay3"},
    {SceneIndex::Sandbox, "sandbox"},
};
// The argument's value is ignored; its type alone selects this overload.
constexpr std::span<const platform::EnumEntry<SceneIndex>> EnumEntries(SceneIndex) { return SceneIndexNames; }
