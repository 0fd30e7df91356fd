// The content check of the three zones, on the real session with every site
// opened: authored points on walkable, reachable ground, every placed site
// with its configuration and progress entries, and one opener per level.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameplayManager.h"
#include "data/GameplayConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/PlayerController.h"
#include "sites/TrashBinSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneContentCheck.h"
#include "support/ZoneFixture.h"

namespace {

using testing_support::ZoneContentCheck;

// Levels the guided start of the savanna raises itself, with no site to buy.
const std::set<int> ZoneContentGuidedLevels = {3, 4, 6, 7};
// The top of the level range the chain check walks. OpenZone saves at one more, 60, so the session
// stands past the last level that needs an opener.
constexpr int ZoneContentLastLevel = 59;

// Puts a newline and an indent in front of each line, so the result can follow a heading directly.
// An empty list gives an empty string and leaves the message as it was.
std::string ZoneContentLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

class ZoneContentCheckTest : public testing_support::ZoneFixture {
 protected:
  // Launches `zone` late in the game and opens everything there; the keeper's
  // start is where it stood when the zone became playable.
  bool OpenZone(int zone, platform::Vector3& keeperStart) {
    testing_support::SaveBuilder save;
    save.InZone(zone).ProgressLevel(ZoneContentLastLevel + 1).TutorialFinished();
    // Counts up to and including the wanted zone: for zone 2 the save unlocks 0, 1 and 2.
    for (int z = 0; z <= zone; ++z) save.UnlockZone(z);
    if (!LaunchZone(save)) return false;
    // Read before the sites are opened, because opening them lets game time pass through Advance
    // and the keeper's start is wanted, not a later position.
    keeperStart = PlayerTransform().position();
    ZoneContentCheck::OpenEverySite([this](float seconds) { Advance(seconds); });
    return true;
  }
};

// Only one zone is loaded at a time, so points and identifiers are judged inside the loop, while
// the placed openers are gathered in one set and the chain is judged after the last zone.
TEST_F(ZoneContentCheckTest, EveryZonesPointsAndIdentifiersAreSoundAndEachLevelHasOneOpener) {
  std::set<int> placed;
  for (int zone = 0; zone < 3; ++zone) {
    if (zone > 0) RestartEngine();
    platform::Vector3 start(0.0f);
    ASSERT_TRUE(OpenZone(zone, start)) << "zone " << zone;
    const auto points = ZoneContentCheck::CollectPoints(*Hub(), start);
    // A collection that came back empty would have no bad points and pass the next check, so a
    // minimum count is asked for first.
    EXPECT_GT(points.size(), 20u) << "zone " << zone << " has its points";
    const auto offPoints = ZoneContentCheck::CheckPoints(points);
    EXPECT_TRUE(offPoints.empty()) << "zone " << zone << ":" << ZoneContentLines(offPoints);
    std::map<std::string, int> kinds;
    for (const auto& point : points) ++kinds[point.kind];
    std::cout << "[ content  ] zone " << zone << ": " << points.size() << " points checked (";
    for (const auto& [kind, count] : kinds) std::cout << ' ' << kind << ' ' << count;
    std::cout << " )" << std::endl;
    // Printed while the content is being filled in; failed once it is whole.
    const auto ids = ZoneContentCheck::CheckIdentifiers(Hub()->Config());
    if (!ids.empty()) std::cout << "[ content  ] zone " << zone << ":" << ZoneContentLines(ids) << std::endl;
    EXPECT_TRUE(ids.empty()) << "zone " << zone << ":" << ZoneContentLines(ids);
    const auto openers = ZoneContentCheck::PlacedOpeners();
    placed.insert(openers.begin(), openers.end());
    // An intro raises its level without being a placed site, so its wrapper ID has to be added
    // here or its level would count as having no opener.
    const auto intros = ZoneContentCheck::IntroWrappers();
    placed.insert(intros.begin(), intros.end());
  }

  // Both ends of the range are included. The configuration is the one held by the hub of zone 2,
  // the last one launched.
  const auto chain = ZoneContentCheck::CheckChain(Hub()->Config(), placed, 1, ZoneContentLastLevel);
  std::vector<int> missing;
  for (int level : chain.levelsWithoutOpener) {
    // Guided levels are dropped from the findings: {3, 4, 9} would leave {9}.
    if (!ZoneContentGuidedLevels.contains(level)) missing.push_back(level);
  }
  std::ostringstream report;
  report << "levels without an opener:";
  for (int level : missing) report << ' ' << level;
  // The heading appears only when entries follow it. Both branches are spelled out as vectors
  // because the conditional needs one common type.
  report << ZoneContentLines(chain.notPlaced.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{"raising entries in no scene:"});
  report << ZoneContentLines(chain.notPlaced);
  std::cout << "[ content  ] " << report.str() << std::endl;
  EXPECT_TRUE(chain.duplicates.empty()) << "levels with more than one opener:" << ZoneContentLines(chain.duplicates);
  EXPECT_TRUE(missing.empty()) << report.str();
  EXPECT_TRUE(chain.notPlaced.empty()) << report.str();
}

// Shows that the point check can fail: the same point is checked before and after a move, and the
// finding has to carry its path.
TEST_F(ZoneContentCheckTest, APointMovedOffTheWalkableAreaIsNamed) {
  platform::Vector3 start(0.0f);
  ASSERT_TRUE(OpenZone(0, start));
  auto* bin = Find("TrashBin")->GetComponent<TrashBinSite>();
  ASSERT_NE(bin, nullptr);
  platform::Transform& stop = bin->AgentStopPoint();
  const std::string name = ZoneContentCheck::PathOf(stop);
  // Gives the first finding that contains the stop point's path, or an empty string. Both returns
  // must be std::string for the lambda's type to be deduced, so a plain "" would not compile.
  auto mentions = [&](const std::vector<std::string>& findings) {
    for (const std::string& f : findings)
      if (f.find(name) != std::string::npos) return f;
    return std::string();
  };
  // The point must start without a finding, or the one expected later could not be put down to the
  // move.
  ASSERT_TRUE(mentions(ZoneContentCheck::CheckPoints(ZoneContentCheck::CollectPoints(*Hub(), start))).empty())
      << "the shipped point is sound";

  // Beyond the boundary fence, where nothing walks.
  stop.SetPosition(platform::Vector3(14.0f, 0.0f, -19.0f));
  // Points are collected afresh so that the check works from the moved position.
  const std::string finding = mentions(ZoneContentCheck::CheckPoints(ZoneContentCheck::CollectPoints(*Hub(), start)));
  EXPECT_NE(finding.find("stop point " + name), std::string::npos) << finding;
  EXPECT_NE(finding.find("off the walkable area"), std::string::npos) << finding;
}

TEST_F(ZoneContentCheckTest, AZoneIntroOpensItsLevelThoughNoSiteOfItsWrapperIsPlaced) {
  platform::Vector3 start(0.0f);
  ASSERT_TRUE(OpenZone(1, start));
  // The two sources must stay apart: 2700 comes from IntroWrappers and is absent from
  // PlacedOpeners, which is why the zone test merges both.
  EXPECT_FALSE(ZoneContentCheck::PlacedOpeners().contains(2700)) << "the intro is no site";
  EXPECT_EQ(ZoneContentCheck::IntroWrappers(), (std::set<int>{2700}));
  RestartEngine();
  ASSERT_TRUE(OpenZone(0, start));
  EXPECT_TRUE(ZoneContentCheck::IntroWrappers().empty()) << "the savanna has a guided start, no intro";
}

// Runs CheckChain on a hand-made configuration, with no session or scene.
TEST(ZoneContentChain, ALevelWithTwoOpenersIsADuplicateAndAnEmptyOneIsListed) {
  GameplayConfig config;
  auto entry = [](int id, const char* name, int level, bool raises) {
    ProgressUnlockEntry e;
    e.ID.Value = SmallGuid(id);
    e.ID.FriendlyName = name;
    e.ProgressUnlockInfo = {level, raises};
    return e;
  };
  // Level 1 has one placed opener and level 2 has two. Level 3 has only the popup, which does not
  // raise the level, and level 4's entry raises it but 14 is not in the placed set. So 3 and 4
  // lack an opener, and 14 is also reported as not placed.
  config.ProgressUnlockConfig.ProgressUnlockEntries = {entry(10, "pen", 1, true), entry(11, "field", 2, true),
                                                       entry(12, "machine", 2, true), entry(13, "popup", 3, false),
                                                       entry(14, "unplaced pen", 4, true)};
  const auto chain = ZoneContentCheck::CheckChain(config, {10, 11, 12, 13}, 1, 4);
  EXPECT_EQ(chain.levelsWithoutOpener, (std::vector<int>{3, 4}));
  ASSERT_EQ(chain.duplicates.size(), 1u);
  EXPECT_EQ(chain.duplicates[0], "level 2: 11 field, 12 machine");
  ASSERT_EQ(chain.notPlaced.size(), 1u);
  EXPECT_EQ(chain.notPlaced[0], "level 4: 14 unplaced pen");
}

}  // namespace
