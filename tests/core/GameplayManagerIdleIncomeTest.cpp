// The idle income of a zone the player is not in, from stored saves: which
// zones pay, how much, and the clamps around it.
#include <gtest/gtest.h>

#include <string>

#include "core/GameplayManager.h"
#include "data/AgentTypes.h"
#include "data/GameplayData.h"
#include "support/SaveBuilder.h"
#include "support/SiteScene.h"

namespace {

// Saves are built as data before the hub is first asked for, so these tests run no real play in
// zone 1. They read its income from stored staff rooms, enclosures and idle seconds alone.
class GameplayManagerIdleIncomeTest : public testing_support::SiteScene {};

struct IdleIncomeCase {
  const char* what;
  bool unlocked;
  float idleSeconds;
  int feedStaff;
  int cleanStaff;
  int openEnclosures;
  int lockedEnclosures;
  bool pays;
  int amount;  // with the meadow's income multiplier of 2
};

// The factors multiply: 3600 s gives 3600 * 10 * 0.01 = 360, two staff make it * 1.6 and three
// enclosures * 2.5, which is 1440. The least amount is applied before the zone's multiplier: 300 s
// gives 30 * 1.3 * 1.5 = 58.5, raised to 100 and then doubled to 200.
TEST_F(GameplayManagerIdleIncomeTest, AZoneIdleLongEnoughWithStaffAndAnOpenEnclosurePays) {
  // Shipped values: 300..14400 s, 100..100000, 10 a second, +0.3 a staff
  // member, +0.5 an open enclosure, times 0.01.
  const IdleIncomeCase cases[] = {
      {"the worked example: 1 h, 2 staff, 3 enclosures", true, 3600.0f, 1, 1, 3, 0, true, 1440 * 2},
      {"idle past the cap counts as the cap", true, 20000.0f, 1, 1, 3, 0, true, 5760 * 2},
      {"a small amount is raised to the least", true, 300.0f, 1, 0, 1, 0, true, 100 * 2},
      {"not idle long enough", true, 299.0f, 2, 2, 3, 0, false, 0},
      {"a zone not bought", false, 3600.0f, 1, 1, 3, 0, false, 0},
      {"no staff", true, 3600.0f, 0, 0, 3, 0, false, 0},
      {"staff but no open enclosure", true, 3600.0f, 1, 1, 0, 2, false, 0},
      {"locked enclosures do not count", true, 3600.0f, 1, 1, 1, 2, true, 864 * 2},
  };
  // Open and locked enclosures share one running index, so no id is used twice in a case. One open
  // and two locked take 2100, then 2101 and 2102. A case may use at most five.
  const int enclosures[] = {2100, 2101, 2102, 2103, 2104};
  for (const IdleIncomeCase& c : cases) {
    StartOver();
    testing_support::SaveBuilder save;
    save.InZone(1).StaffRoom(StaffType::Feed, 2600, c.feedStaff).StaffRoom(StaffType::CleanPoo, 2601, c.cleanStaff);
    int next = 0;
    for (int i = 0; i < c.openEnclosures; ++i) save.Enclosure(enclosures[next++], 1);
    for (int i = 0; i < c.lockedEnclosures; ++i) {
      save.Enclosure(enclosures[next++], 0, testing_support::SaveBuilder::Owing(500));
    }
    // The player is put back in zone 0, which leaves zone 1 as the one that earns while idle.
    save.InZone(0).IdleTime(1, c.idleSeconds);
    if (!c.unlocked) save.Gameplay().zoneUnlockStateBitSet.ClearBit(1);
    save.Store();

    // Starting from -1 shows that a refusal writes 0 to the amount and does not just leave it
    // alone.
    int amount = -1;
    EXPECT_EQ(Hub().CalculateIdleIncome(1, amount), c.pays) << c.what;
    EXPECT_EQ(amount, c.amount) << c.what;
  }
}

TEST_F(GameplayManagerIdleIncomeTest, CollectingRestartsTheZonesClockAndTheClocksRunForEveryZone) {
  testing_support::SaveBuilder save;
  save.InZone(1).StaffRoom(StaffType::Feed, 2600, 1).Enclosure(2100, 1).InZone(0).IdleTime(1, 3600.0f);
  save.Store();
  GameplayManager& hub = Hub();
  EXPECT_NEAR(hub.GetZoneIdleTime(1), 3600.0f, 0.1f);
  // From here the clock has two parts, the 3600 s from the save and the 2 s run since.
  Advance(2.0f);
  EXPECT_NEAR(hub.GetZoneIdleTime(1), 3602.0f, 0.1f) << "the running part adds to the stored part";
  EXPECT_NEAR(hub.GetZoneIdleTime(0), 2.0f, 0.1f) << "the zone being played counts too";
  // The reset has to drop both parts. If the stored 3600 s stayed, the zone would still be past
  // the 300 s threshold and would pay a second time.
  hub.ResetZoneIdleTime(1);
  int amount = -1;
  EXPECT_FALSE(hub.CalculateIdleIncome(1, amount)) << "just collected";
  EXPECT_EQ(amount, 0);
  EXPECT_NEAR(hub.GetZoneIdleTime(1), 0.0f, 0.05f);
}

}  // namespace
