// The coast's fishers at their one shared post, played through the real session.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "agents/staff/fisher/FisherStaffController.h"
#include "agents/staff/fisher/FisherStaffStateType.h"
#include "data/ItemType.h"
#include "data/AgentTypes.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "sites/FishingSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using Tamberlin::Staff::Fisher::FisherStaffController;
using Tamberlin::Staff::Fisher::FisherStaffStateType;

// Three fishers share one post and one pier, and the tests drive them by changing the basket's
// capacity. A full basket sends the fisher on the pier back to the post; an emptied one with room
// makes the hub call one out again. LaunchCoast has to succeed first, because it sets the pier
// that the basket helpers use. One test checks that the waiting crowd comes to rest, the other
// that a called fisher gets out of it, four times in a row.
constexpr int FisherPostCoast = 2;
constexpr int FisherPostRoomID = 3604;
constexpr int FisherPostPierID = 3800;

class FisherPostPlayTest : public testing_support::ZoneFixture {
 protected:
  // The coast with its pier and a fisher room of three.
  bool LaunchCoast() {
    testing_support::SaveBuilder save;
    save.InZone(FisherPostCoast).ProgressLevel(50).TutorialFinished();
    // The zones before the coast are unlocked as well: 0, 1 and 2.
    for (int zone = 0; zone <= FisherPostCoast; ++zone) save.UnlockZone(zone);
    save.Enclosure(3100, 2).FishingSite(FisherPostPierID).StaffRoom(StaffType::Fisher, FisherPostRoomID, 3);
    if (!LaunchZone(save)) return false;
    pier = platform::FindObjectOfType<FishingSite>();
    return pier != nullptr && pier->ItemContainer() != nullptr;
  }
  // The room's fishers (the temporary hire waits off duty elsewhere).
  static std::vector<FisherStaffController*> Fishers() {
    std::vector<FisherStaffController*> fishers = platform::FindObjectsOfType<FisherStaffController>();
    // The temporary hire would break the counts, which expect exactly the room's three.
    std::erase_if(fishers, [](const FisherStaffController* f) { return f->IsTemporaryHired; });
    return fishers;
  }
  // Gives one line per fisher for failure messages, with -1 for speed and remaining distance when
  // there is no agent.
  static std::string Describe() {
    std::string text;
    for (FisherStaffController* fisher : Fishers()) {
      const platform::Vector3 p = fisher->Transform().position();
      const platform::NavMeshAgent* agent = fisher->Agent();
      text += fisher->gameObject().Name() + " state " + std::to_string(static_cast<int>(fisher->CurrentStateType())) +
              (fisher->IsTemporaryHired ? " temp" : "") + " at " + std::to_string(p.x) + " " + std::to_string(p.z) +
              " speed " + std::to_string(agent ? glm::length(agent->velocity()) : -1.0f) + " rem " +
              std::to_string(agent ? agent->remainingDistance() : -1.0f) +
              (agent ? " pending " + std::to_string(agent->pathPending()) + " path " + std::to_string(agent->hasPath()) +
                           " partial " + std::to_string(agent->isPathPartial()) + " desired " +
                           std::to_string(agent->desiredVelocity().x) + " " + std::to_string(agent->desiredVelocity().z) +
                           " dest " + std::to_string(agent->destination().x) + " " + std::to_string(agent->destination().z)
                     : "") +
              "\n";
    }
    return text;
  }
  static int CountIn(FisherStaffStateType state) {
    int count = 0;
    for (FisherStaffController* fisher : Fishers()) count += fisher->CurrentStateType() == state ? 1 : 0;
    return count;
  }
  // Full for now: the fisher on the pier gets up and goes back to the post.
  void FillBasket() {
    ItemContainer& basket = *pier->ItemContainer();
    // Lowering the capacity to the present count fills the basket without adding a fish: with 2
    // inside, the capacity becomes 2.
    basket.SetCapacity(basket.Count(), true);
  }
  // Emptied and with room again: the hub calls for a fisher.
  void EmptyBasket(int room) {
    ItemContainer& basket = *pier->ItemContainer();
    Item* fish = nullptr;
    // RemoveItem hands each fish out through the reference and returns false once none is left. A
    // removed fish is no longer in the basket, so it is destroyed here.
    while (basket.RemoveItem(fish)) {
      if (fish != nullptr) fish->DestroyItem(false);
    }
    basket.SetCapacity(room, true);
  }

  // Null until LaunchCoast finds it; the session owns it.
  FishingSite* pier = nullptr;
};

TEST_F(FisherPostPlayTest, FishersWaitingAtTheirSharedPostStandStillInsteadOfPushing) {
  // A fixed seed makes the random choices repeat from run to run.
  platform::Random::InitState(4);
  ASSERT_TRUE(LaunchCoast());
  ASSERT_EQ(Fishers().size(), 3u);
  ASSERT_TRUE(StepUntil(60 * 30, [&] { return CountIn(FisherStaffStateType::Fishing) == 1; })) << "one fisher on the pier";
  FillBasket();
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return CountIn(FisherStaffStateType::Idle) == 3; })) << "all three off duty";
  // Being idle does not mean having arrived, so the fishers get time to walk to the post and
  // settle.
  Stand(20.0f);
  SCOPED_TRACE(Describe());
  const platform::Vector3 post = PositionOf("FisherPost");
  for (FisherStaffController* fisher : Fishers()) {
    SCOPED_TRACE(fisher->gameObject().Name());
    ASSERT_EQ(fisher->CurrentStateType(), FisherStaffStateType::Idle);
    const platform::Vector3 offset = fisher->Transform().position() - post;
    // Height is left out, so this is the distance along the floor.
    EXPECT_LT(glm::length(platform::Vector3(offset.x, 0.0f, offset.z)), 2.0f) << "at the post";
    ASSERT_NE(fisher->Agent(), nullptr);
    EXPECT_LT(glm::length(fisher->Agent()->velocity()), 0.2f) << "standing, not pushing the others";
  }
}

TEST_F(FisherPostPlayTest, AFisherCalledFromTheCrowdedPostReachesThePierEachTime) {
  platform::Random::InitState(6);
  ASSERT_TRUE(LaunchCoast());
  ASSERT_TRUE(StepUntil(60 * 30, [&] { return CountIn(FisherStaffStateType::Fishing) == 1; }));
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    FillBasket();
    ASSERT_TRUE(StepUntil(60 * 10, [&] { return CountIn(FisherStaffStateType::Idle) == 3; }));
    Stand(8.0f);  // all three gather at the post
    // FillBasket left the capacity equal to the count, which may be 0 when the fisher had only
    // just sat down. The + 1 gives at least one free place in that case too.
    EmptyBasket(pier->ItemContainer()->Capacity() + 1);
    // Exactly one may set off; the other two stay at the post.
    ASSERT_TRUE(StepUntil(60 * 2, [&] { return CountIn(FisherStaffStateType::MoveToFishingSite) == 1; }))
        << "the hub called one fisher";
    // An expectation rather than an assertion, so the later rounds still run after a failure.
    EXPECT_TRUE(StepUntil(60 * 20, [&] { return CountIn(FisherStaffStateType::Fishing) == 1; }))
        << "the fisher got out of the crowd and down the pier\n" << Describe();
  }
}

}  // namespace
