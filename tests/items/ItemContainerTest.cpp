/*
 * Checks the rules shared by item containers: what they accept, when they count as full or empty,
 * and when subscribers hear of it. A change is visible to direct readers at once, but is published
 * one frame later, so tests add or remove items, call Step and then compare the log of
 * publications. The first group tests this on the stack layout. The second runs one set of tests
 * over seven layouts, each supplied as a pair of factories for the container and a fitting item.
 */
#include "items/ItemContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/CompactGridItemContainer.h"
#include "items/GridItemContainer.h"
#include "items/ListItemContainer.h"
#include "items/MoneyItem.h"
#include "items/MoneyItemContainer.h"
#include "items/PickupableItem.h"
#include "items/PickupableItemContainer.h"
#include "items/SlotItemContainer.h"
#include "items/StackItemContainer.h"
#include "support/ItemScene.h"

using State = ItemContainer::ContainerState;
using testing_support::MakeContainer;
using testing_support::MakeItem;
using testing_support::MakeKind;
using testing_support::MakeSlots;
using testing_support::StateLog;

namespace {

class ItemContainerCore : public testing_support::ItemScene {
 protected:
  // The slots are attached before Initialize. The default of 5 covers every capacity used in this
  // group, so a refusal comes from the capacity and not from a lack of slots.
  StackItemContainer& MakeStack(int capacity, int slots = 5) {
    auto& stack = MakeContainer<StackItemContainer>();
    stack.SetItemSlots(MakeSlots(stack, slots, platform::Vector3(0.0f, 0.3f, 0.0f)));
    stack.Initialize(ContainerType::Source, ItemType::Any, capacity);
    return stack;
  }
  // Gives the current frame number in the form that log entries carry, for checks of the exact
  // frame of a publication.
  int64_t Frame() const { return platform::Time::frameCount(); }
};

TEST_F(ItemContainerCore, BeforeInitializeItIsAnUnreadySource) {
  auto& stack = MakeContainer<StackItemContainer>();
  EXPECT_EQ(stack.ItemType(), ItemType::Any);
  EXPECT_EQ(stack.Type(), ContainerType::Source);
  EXPECT_FALSE(stack.ContainerEnabled());
  EXPECT_FALSE(stack.ObservableInitializedState().Value());
  EXPECT_EQ(stack.ObservableState().Value(), State::Empty);
}

TEST_F(ItemContainerCore, InitializeSetsTheContractAndAnnouncesItOnly) {
  auto& stack = MakeContainer<StackItemContainer>();
  stack.SetItemSlots(MakeSlots(stack, 4, platform::Vector3(0.0f, 0.3f, 0.0f)));
  std::vector<bool> announced;
  auto subscription = stack.ObservableInitializedState().Subscribe([&](bool v) { announced.push_back(v); });
  StateLog log(stack);
  stack.Initialize(ContainerType::Sink, ItemType::Fish, 4);
  // A subscriber first receives the current value, false, and then the change to true made by
  // Initialize.
  EXPECT_EQ(announced, (std::vector<bool>{false, true}));
  EXPECT_EQ(stack.Capacity(), 4);
  EXPECT_EQ(stack.ItemType(), ItemType::Fish);
  EXPECT_EQ(stack.Type(), ContainerType::Sink);
  EXPECT_TRUE(stack.ContainerEnabled());
  Step(3);
  EXPECT_TRUE(log.entries.empty()) << "setting the capacity there publishes nothing";
}

TEST_F(ItemContainerCore, ChangesInOneFramePublishOnceInTheNext) {
  auto& stack = MakeStack(3);
  StateLog log(stack);
  // Taken before the adds, so the single publication is expected at exactly one frame later.
  const int64_t changed = Frame();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(stack.AddItem(&MakeKind(ItemType::Grass)));
  EXPECT_EQ(stack.State(), State::Full) << "readers see the change at once";
  EXPECT_TRUE(log.entries.empty()) << "subscribers hear of it a frame later";
  Step(5);
  EXPECT_EQ(log.entries, (std::vector<StateLog::Entry>{{changed + 1, State::Full}}));
}

TEST_F(ItemContainerCore, AnUnchangedStateStillReachesPlainSubscribers) {
  auto& stack = MakeStack(5);
  StateLog plain(stack);
  // The second argument makes this log skip repeats. Both adds leave the state Normal, so the
  // plain log gets two entries and this one gets one.
  StateLog distinct(stack, true);
  stack.AddItem(&MakeKind(ItemType::Grass));
  Step();
  stack.AddItem(&MakeKind(ItemType::Grass));
  Step();
  ASSERT_EQ(plain.entries.size(), 2u);
  EXPECT_EQ(plain.entries[1].state, State::Normal);
  EXPECT_EQ(distinct.entries.size(), 1u);
}

TEST_F(ItemContainerCore, CapacityZeroIsFullAndEmptyAtOnce) {
  auto& stack = MakeStack(0);
  EXPECT_TRUE(stack.IsFull());
  EXPECT_TRUE(stack.IsEmpty());
  // A count of 0 meets both conditions when the capacity is 0; the state has to pick one, and Full
  // wins so that adding is refused.
  EXPECT_EQ(stack.State(), State::Full);
  EXPECT_FALSE(stack.CanAddItem(ItemType::Grass));
  EXPECT_FALSE(stack.AddItem(&MakeKind(ItemType::Grass)));
}

TEST_F(ItemContainerCore, RaisingTheCapacityPublishesOnlyWhenAsked) {
  auto& stack = MakeStack(2);
  stack.AddItem(&MakeKind(ItemType::Grass));
  stack.AddItem(&MakeKind(ItemType::Grass));
  // Lets the publication from the two adds go out before the log subscribes, so that it cannot be
  // mistaken for one caused by the capacity.
  Step();
  StateLog log(stack);
  stack.SetCapacity(4, false);
  Step(3);
  EXPECT_TRUE(log.entries.empty());
  // The state is worked out from the new capacity, 2 of 4, even though nothing was published.
  EXPECT_EQ(stack.State(), State::Normal);
  // The state is Normal before and after this call, so the entry that follows comes from the
  // request to publish and not from a change of state.
  stack.SetCapacity(5, true);
  Step();
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].state, State::Normal);
}

TEST_F(ItemContainerCore, FlushPublishesNowAndDropsThePendingOne) {
  auto& stack = MakeStack(3);
  StateLog log(stack);
  stack.AddItem(&MakeKind(ItemType::Grass));
  stack.FlushState();
  ASSERT_EQ(log.entries.size(), 1u);
  // The entry carries the current frame, so the flush did not wait for the next one. The steps
  // after it show that the publication already scheduled by the add is gone.
  EXPECT_EQ(log.entries[0], (StateLog::Entry{Frame(), State::Normal}));
  Step(3);
  EXPECT_EQ(log.entries.size(), 1u);
  stack.AddItem(&MakeKind(ItemType::Grass));
  Step();
  EXPECT_EQ(log.entries.size(), 2u) << "publication works again after a flush";
}

TEST_F(ItemContainerCore, APutAwayContainerPublishesWhenItIsBack) {
  auto& stack = MakeStack(3);
  StateLog log(stack);
  stack.AddItem(&MakeKind(ItemType::Grass));
  // The add has scheduled a publication, but the container is inactive before the next frame. It
  // must be held back, not lost, and go out once the container is enabled again.
  stack.SetEnabled(false);
  EXPECT_FALSE(stack.ContainerEnabled());
  EXPECT_FALSE(stack.gameObject().activeSelf());
  Step(3);
  EXPECT_TRUE(log.entries.empty());
  stack.SetEnabled(true);
  Step();
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].state, State::Normal);
  stack.AddItem(&MakeKind(ItemType::Grass));
  Step();
  EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(ItemContainerCore, KindsItAccepts) {
  auto& any = MakeStack(3);
  auto& fish = MakeContainer<StackItemContainer>();
  // This container gets no slots, because CanAddItem is asked about kinds and no item is placed.
  fish.Initialize(ContainerType::Sink, ItemType::Fish, 3);
  const ItemType kinds[] = {ItemType::Fish, ItemType::Money, ItemType::Poo};
  for (ItemType kind : kinds) {
    EXPECT_TRUE(any.CanAddItem(kind));
    EXPECT_EQ(fish.CanAddItem(kind), kind == ItemType::Fish);
  }
}

TEST_F(ItemContainerCore, DestroyingItCompletesItsStreams) {
  auto& stack = MakeStack(3);
  int completed = 0;
  // The first callback ignores values and the second counts completions, so the total of 2 means
  // that both streams ended once the container was gone.
  auto a = stack.ObservableState().Subscribe([] {}, [&] { ++completed; });
  auto b = stack.ObservableInitializedState().Subscribe([] {}, [&] { ++completed; });
  platform::Destroy(stack.gameObject());
  Step();
  EXPECT_EQ(completed, 2);
}

// The same contract across all seven layouts, each built with room for three.
struct Layout {
  // Becomes the last part of the test name, so it must be unique and free of spaces and
  // punctuation.
  std::string name;
  // A factory and not a container, because the parameter list is built before a test scene exists
  // to hold the object.
  std::function<ItemContainer&()> make;
  // Makes a new item of a kind of object that suits the container on every call.
  std::function<Item&()> item;
  // True when ContainsItem finds a held item by its specific kind. The other layouts answer false
  // for that question even when they hold one.
  bool searchesByKind;
};

// Builds any of the layouts with one template: each requires check compiles the setup call in only
// if the type offers it, so a layout without slots or without a grid needs no special case.
template <class C>
ItemContainer& MakeLayout() {
  auto& container = MakeContainer<C>();
  if constexpr (requires { container.SetItemSlots({}); }) {
    container.SetItemSlots(MakeSlots(container, 3, platform::Vector3(0.0f, 0.3f, 0.0f)));
  }
  // A layer of 2 by 2 has four places and 8 items may be shown, so in the plain grid the three
  // items stay on one visible layer.
  if constexpr (requires { container.SetLayout({}, {}, 0); }) container.SetLayout(platform::Vector3(0.5f), {2, 2}, 8);
  container.Initialize(ContainerType::Source, ItemType::Any, 3);
  return container;
}

// Picks the object by type at compile time. The result is passed on as a plain Item, so the tests
// need not know which class they hold. A pickupable item is switched to its pickupable state
// before it is added.
template <class T>
Item& MakeOne() {
  if constexpr (std::is_same_v<T, PickupableItem>) {
    auto& item = MakeItem<PickupableItem>(platform::Vector3(0.0f), ItemType::Grass);
    item.SetPickupableState(true);
    return item;
  } else if constexpr (std::is_same_v<T, MoneyItem>) {
    return MakeItem<MoneyItem>();
  } else {
    return MakeKind(ItemType::Grass);
  }
}

class LayoutContract : public ItemContainerCore, public ::testing::WithParamInterface<Layout> {
 protected:
  // GetParam works only while a parameterised test is running, so the container is made inside the
  // test body.
  ItemContainer& Make() { return GetParam().make(); }
  Item& NewItem() { return GetParam().item(); }
};

TEST_P(LayoutContract, AddingToAFullContainerChangesNothing) {
  ItemContainer& container = Make();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(container.AddItem(&NewItem()));
  // Lets flights and the pending publication finish before the log subscribes, so that an entry
  // could come only from the refused item.
  Step(40);
  StateLog log(container);
  Item& extra = NewItem();
  EXPECT_FALSE(container.AddItem(&extra));
  EXPECT_EQ(container.Count(), 3);
  Step(40);
  EXPECT_TRUE(log.entries.empty()) << "no publication for a refused item";
  EXPECT_EQ(extra.Transform().parent(), nullptr);
  EXPECT_FALSE(extra.IsMoving());
}

TEST_P(LayoutContract, RefusesNoItem) {
  ItemContainer& container = Make();
  EXPECT_FALSE(container.AddItem(nullptr));
  EXPECT_EQ(container.Count(), 0);
}

TEST_P(LayoutContract, AnswersForAnyKindAndOnlyTheListSearches) {
  ItemContainer& container = Make();
  EXPECT_FALSE(container.ContainsItem(ItemType::Any));
  container.AddItem(&NewItem());
  EXPECT_TRUE(container.ContainsItem(ItemType::Any));
  EXPECT_TRUE(container.CanRemoveItem(ItemType::Any));
  // Makes a spare item just to read its kind. It is never added, so the container still holds one.
  const ItemType held = NewItem().Type();
  EXPECT_EQ(container.ContainsItem(held), GetParam().searchesByKind);
}

TEST_P(LayoutContract, FillsEmptiesAndPublishesEachStep) {
  ItemContainer& container = Make();
  // One add gives Normal, two adds in one frame give a single Full, and three removals in one
  // frame give a single Empty. The Normal states passed through on the way are not published.
  StateLog log(container);
  container.AddItem(&NewItem());
  Step();
  container.AddItem(&NewItem());
  container.AddItem(&NewItem());
  Step();
  Item* out = nullptr;
  int removed = 0;
  while (container.RemoveItem(out)) ++removed;
  EXPECT_EQ(removed, 3);
  Step();
  // Every publication, so a missing or an extra one shows instead of being read past.
  std::vector<State> states;
  for (const auto& entry : log.entries) states.push_back(entry.state);
  EXPECT_EQ(states, (std::vector<State>{State::Normal, State::Full, State::Empty}));
}

// Each layout is paired with the item class it is meant to hold, and the list is the only one
// marked as searching by kind. The lambda turns the name into the suffix of the test.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutContract,
    ::testing::Values(Layout{"Grid", MakeLayout<GridItemContainer>, MakeOne<Item>, false},
                      Layout{"CompactGrid", MakeLayout<CompactGridItemContainer>, MakeOne<Item>, false},
                      Layout{"Money", MakeLayout<MoneyItemContainer>, MakeOne<MoneyItem>, false},
                      Layout{"List", MakeLayout<ListItemContainer>, MakeOne<Item>, true},
                      Layout{"Stack", MakeLayout<StackItemContainer>, MakeOne<Item>, false},
                      Layout{"Slot", MakeLayout<SlotItemContainer>, MakeOne<Item>, false},
                      Layout{"Pickupable", MakeLayout<PickupableItemContainer>, MakeOne<PickupableItem>, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
