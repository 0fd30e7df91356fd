#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class GameplayConfig;
class GameplayManager;
namespace platform {
class Transform;
}

namespace testing_support {

// Checks the authored content of the loaded zone: every point that agents or
// the keeper go to lies on walkable ground and can be reached, and every site
// placed in the scene has its configuration and progress entries. Findings
// are lines naming the object path of the point or site, so a failing test
// says what to move.
class ZoneContentCheck {
 public:
  // An authored point: its kind ("visit", "eat", "load", "collect",
  // "checkout", "gate", "stop", "fetch", "idle", "escape", "stand"), the path
  // of its object and where it must be reachable from.
  struct Point {
    std::string kind;
    std::string name;
    platform::Vector3 position{0.0f};
    std::string fromName;
    platform::Vector3 from{0.0f};
  };

  // Farther than this (in x and z) from the walkable area is off it: the area
  // keeps an agent's radius from walls and fences.
  static constexpr float WalkableTolerance = 0.6f;

  // Opens every site of the loaded zone as a tutorial hands one out, ground
  // first (the sites standing on new ground wake with it), stepping the game
  // with `advance` so the openings play and the walkable area is rebuilt.
  static void OpenEverySite(const std::function<void(float)>& advance);
  // The points of the loaded zone's open sites, the hub and the keeper.
  static std::vector<Point> CollectPoints(GameplayManager& hub, const platform::Vector3& keeperStart);
  // One line per point off the walkable area or not reachable from its `from`.
  static std::vector<std::string> CheckPoints(const std::vector<Point>& points);
  // One line per site of the loaded zone without a configuration record or,
  // for a site that is bought, without a progress entry.
  static std::vector<std::string> CheckIdentifiers(const GameplayConfig& config);
  // The identifiers of the loaded zone's sites and their animal offers: what
  // can open a level there.
  static std::set<int> PlacedOpeners();
  // The starter wrappers of the loaded zone's intro (HerbivoreTutorial,
  // MarineTutorial): no site of theirs is placed, the intro opens that level.
  static std::set<int> IntroWrappers();

  // Levels of `first`…`last` against the openers placed in the scenes: each
  // level wants exactly one entry that raises it (CanUpdateProgress) among the
  // placed identifiers.
  struct Chain {
    std::vector<int> levelsWithoutOpener;
    std::vector<std::string> duplicates;  // "level 12: 1102 Fennec enclosure, 1103 …"
    std::vector<std::string> notPlaced;   // entries that raise a level but are in no scene
  };
  static Chain CheckChain(const GameplayConfig& config, const std::set<int>& placed, int first, int last);

  // The path of a transform's object from its scene root, "LionEnclosure/Rail/Visit0".
  static std::string PathOf(const platform::Transform& transform);
};

}  // namespace testing_support
