/*
 * A reporter shows a marker object above a container while that container is full and hides it
 * when room comes back. It observes the container's published state, so the tests change the
 * container, step a frame and then look at the marker. The fixture leaves the hands uninitialised,
 * and the tests that use them set the capacity themselves.
 */
#include "items/ContainerMaxStateReporter.h"

#include <gtest/gtest.h>

#include <vector>

#include "items/GridItemContainer.h"
#include "items/ListItemContainer.h"
#include "support/ItemScene.h"

using platform::GameObject;
using platform::Vector3;
using testing_support::MakeContainer;
using testing_support::MakeKind;
using testing_support::MakeSlots;

namespace {

class ContainerMaxStateReporterTest : public testing_support::ItemScene {
 protected:
  void SetUp() override {
    hands = &MakeContainer<ListItemContainer>(Vector3(1.0f, 1.0f, 0.0f), "hands");
    slots = MakeSlots(*hands, 3, Vector3(0.0f, 0.3f, 0.0f));
    hands->SetItemSlots(slots);
    marker = &Create("Full");
    // Observing starts before the container is initialised, and the marker has to be hidden by the
    // end of this call, as the first test checks it without stepping a frame.
    Create("reporter").AddComponent<ContainerMaxStateReporter>().Observe(*hands, *marker);
  }
  void Fill(int count) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(hands->AddItem(&MakeKind(ItemType::Grass)));
  }
  ListItemContainer* hands = nullptr;
  std::vector<platform::Ref<platform::Transform>> slots;
  GameObject* marker = nullptr;
};

TEST_F(ContainerMaxStateReporterTest, HiddenUntilTheContainerIsReadyAndFull) {
  EXPECT_FALSE(marker->activeSelf());
  hands->Initialize(ContainerType::Both, ItemType::Any, 3);
  Fill(2);
  Step();
  EXPECT_FALSE(marker->activeSelf());
  Fill(1);
  Step();
  ASSERT_TRUE(marker->activeSelf());
  // The marker belongs 0.8 above the last of the three slots.
  EXPECT_NEAR(glm::distance(marker->transform().position(), slots[2]->position() + Vector3(0.0f, 0.8f, 0.0f)), 0.0f,
              1e-5f);
}

TEST_F(ContainerMaxStateReporterTest, HidesWhenRoomComesBack) {
  hands->Initialize(ContainerType::Both, ItemType::Any, 3);
  Fill(3);
  Step();
  ASSERT_TRUE(marker->activeSelf());
  Item* out = nullptr;
  hands->RemoveItem(out);
  Step();
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(ContainerMaxStateReporterTest, ARepeatedFullDoesNotMoveTheMarkerAgain) {
  hands->Initialize(ContainerType::Both, ItemType::Any, 3);
  Fill(3);
  Step();
  marker->transform().SetPosition(Vector3(-9.0f));  // someone moved it
  hands->SetCapacity(3, true);                      // publishes Full again
  Step();
  // Only a change to Full places the marker; placing it on every publish would pull it back above
  // the last slot.
  EXPECT_EQ(marker->transform().position(), Vector3(-9.0f));
}

TEST_F(ContainerMaxStateReporterTest, LayoutsWithoutAMarkerPlaceNeverShowIt) {
  auto& pile = MakeContainer<GridItemContainer>();
  GameObject& pileMarker = Create("PileFull");
  Create("pileReporter").AddComponent<ContainerMaxStateReporter>().Observe(pile, pileMarker);
  // With capacity 0 the empty pile counts as full, so no item is needed to reach the state under
  // test.
  pile.Initialize(ContainerType::Source, ItemType::Grass, 0);
  pile.SetCapacity(0, true);
  Step(2);
  // Checked first, so that the hidden marker below cannot be explained by a Full that never came.
  EXPECT_EQ(pile.ObservableState().Value(), ItemContainer::ContainerState::Full) << "Full was published";
  EXPECT_FALSE(pileMarker.activeSelf());
}

}  // namespace
