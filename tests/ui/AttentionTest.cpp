// The attention model: items, groups and the dot, through their real streams.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "support/HeadlessEngine.h"
#include "ui/attention/AttentionDot.h"
#include "ui/attention/AttentionHelper.h"
#include "ui/attention/AttentionManager.h"
#include "ui/attention/DynamicAttentionGroup.h"
#include "ui/attention/LinkAttentionItem.h"
#include "ui/attention/ReactiveAttentionItem.h"
#include "ui/attention/StaticAttentionGroup.h"

namespace {

// Makes a readable id that differs for each small number. Adding 10 keeps the ending at two
// digits, which the twelve-digit last group needs: 1 ends in 11 and 20 ends in 30. That holds for
// n from 0 to 89.
Guid AttentionTestId(int n) {
  Guid id;
  const std::string text = "00000000-0000-0000-0000-0000000000" + std::to_string(10 + n);
  EXPECT_TRUE(Guid::TryParse(text, id)) << text;
  return id;
}

class AttentionTest : public testing_support::HeadlessEngine {
 protected:
  // The dot shows and hides a child object, so the component's own object stays out of it. It
  // starts hidden, so a dot seen shown later was turned on by what it was bound to.
  AttentionDot& MakeDot() {
    platform::GameObject& object = Create("Dot");
    platform::GameObject& red = Create("Red", &object.transform());
    auto& dot = object.AddComponent<AttentionDot>();
    dot.graphicsRoot = red;
    dot.ToggleVisibility(false);
    return dot;
  }
};

TEST_F(AttentionTest, AStaticGroupShowsWhileAnyOfItsItemsNeedsAttention) {
  const Guid group = AttentionTestId(1);
  platform::rx::ReactiveProperty<bool> zoneOpen{false};
  platform::rx::ReactiveProperty<bool> zoneAffordable{false};
  ReactiveAttentionItem open(AttentionTestId(2), group, zoneOpen.Observe());
  ReactiveAttentionItem affordable(AttentionTestId(3), group, zoneAffordable.Observe());
  StaticAttentionGroup widget(group, std::nullopt, {&open, &affordable});
  AttentionDot& dot = MakeDot();
  dot.Initialize(widget);

  struct Step {
    bool open, affordable, shown;
  };
  // The third step is the telling one: the first flag falls while the second stays up, so a group
  // that just copied the latest change would go dark. The attention ends when both are down.
  const Step steps[] = {{true, false, true}, {true, true, true}, {false, true, true}, {false, false, false}};
  for (const Step& s : steps) {
    zoneOpen.SetValue(s.open);
    zoneAffordable.SetValue(s.affordable);
    EXPECT_EQ(dot.IsShown(), s.shown) << "open " << s.open << ", affordable " << s.affordable;
    EXPECT_EQ(widget.HasAttention(), s.shown);
  }
}

TEST_F(AttentionTest, AStaticGroupMadeAfterItsItemsShowsTheirStateAtOnce) {
  const Guid group = AttentionTestId(4);
  platform::rx::ReactiveProperty<bool> source{true};
  platform::rx::ReactiveProperty<bool> quiet{false};
  ReactiveAttentionItem item(AttentionTestId(5), group, source.Observe());
  ReactiveAttentionItem other(AttentionTestId(20), group, quiet.Observe());
  ASSERT_TRUE(item.HasAttention());
  // The quiet item is listed first, so the group has to look past it to find the one that wants
  // attention.
  StaticAttentionGroup late(group, std::nullopt, {&other, &item});
  EXPECT_TRUE(late.HasAttention()) << "evaluated when made";
  AttentionDot& dot = MakeDot();
  dot.Initialize(late);
  EXPECT_TRUE(dot.IsShown()) << "a dot bound at load shows a zone bought but not visited";
  source.SetValue(false);
  EXPECT_FALSE(late.HasAttention());
  EXPECT_FALSE(dot.IsShown());

  // The counterpart: a group made over a quiet item alone starts without attention, so the true
  // above came from the items and not from being made.
  StaticAttentionGroup calm(AttentionTestId(21), std::nullopt, {&other});
  EXPECT_FALSE(calm.HasAttention()) << "nothing wants attention";
}

TEST_F(AttentionTest, ADynamicGroupFindsItsMembersAndFollowsThemComingAndGoing) {
  const Guid group = AttentionTestId(6);
  platform::rx::ReactiveProperty<bool> first{true};
  auto early = std::make_unique<ReactiveAttentionItem>(AttentionTestId(7), group, first.Observe());
  DynamicAttentionGroup zones(group, std::nullopt);
  EXPECT_EQ(zones.MemberCount(), 1u) << "taken from the registry";
  // Unlike a static group, this one does not look at its members' state when made, although the
  // early item already has attention.
  EXPECT_FALSE(zones.HasAttention()) << "evaluated at the next event only";

  platform::rx::ReactiveProperty<bool> second{false};
  // The newcomer is itself quiet. Its joining is the event that makes the group evaluate, and the
  // early item is what turns the result true.
  auto later = std::make_unique<ReactiveAttentionItem>(AttentionTestId(8), group, second.Observe());
  EXPECT_EQ(zones.MemberCount(), 2u);
  EXPECT_TRUE(zones.HasAttention()) << "the early item still has attention";
  // Destroying an item takes it out of the group and evaluates again; the one left is still false,
  // so the attention goes.
  early.reset();
  EXPECT_EQ(zones.MemberCount(), 1u);
  EXPECT_FALSE(zones.HasAttention());
  second.SetValue(true);
  EXPECT_TRUE(zones.HasAttention());
  // Items of other groups, or of none, never join.
  platform::rx::ReactiveProperty<bool> stranger{true};
  // Both strangers want attention, yet the member count stays at one: an item joins by its group
  // id, not by its state.
  ReactiveAttentionItem other(AttentionTestId(9), AttentionTestId(10), stranger.Observe());
  ReactiveAttentionItem loose(AttentionTestId(11), std::nullopt, stranger.Observe());
  EXPECT_EQ(zones.MemberCount(), 1u);
  EXPECT_EQ(AttentionManager::GetItemsInGroup(group).size(), 1u);
}

TEST_F(AttentionTest, ALinkMirrorsItsItemAndTurnsFalseBeforeItGoes) {
  platform::rx::ReactiveProperty<bool> source{false};
  ReactiveAttentionItem item(AttentionTestId(12), std::nullopt, source.Observe());
  // The link is given the item's id and not a reference to it; its own id differs and it belongs
  // to no group.
  auto link = std::make_unique<LinkAttentionItem>(AttentionTestId(13), std::nullopt, AttentionTestId(12));
  AttentionDot& dot = MakeDot();
  dot.Initialize(*link);
  source.SetValue(true);
  EXPECT_TRUE(link->HasAttention());
  EXPECT_TRUE(dot.IsShown());
  // The source is still true here, so the false that hides the dot comes from the link's own
  // disposal and not from the item it mirrors.
  link->Dispose();
  EXPECT_FALSE(dot.IsShown()) << "the dot saw the state turn false";
}

TEST_F(AttentionTest, ADotFollowsAFlagAndHidesWhenItsStreamEnds) {
  AttentionDot& dot = MakeDot();
  platform::rx::ReactiveProperty<bool> flag{true};
  dot.Initialize(flag.Observe());
  EXPECT_TRUE(dot.IsShown()) << "the flag replays";
  flag.SetValue(false);
  EXPECT_FALSE(dot.IsShown());
  // Raised again first, so that the hiding below can come from the end of the stream alone and not
  // from a false left over.
  flag.SetValue(true);
  flag.OnCompleted();
  EXPECT_FALSE(dot.IsShown());

  // A subject holds no current value, so the dot starts hidden. Its events carry no true or false
  // either: the event itself shows the dot, and completion hides it. The same dot is bound a
  // second time here.
  platform::rx::Subject<platform::rx::Unit> trigger;
  dot.Initialize(trigger.Observe());
  EXPECT_FALSE(dot.IsShown());
  trigger.OnNext();
  EXPECT_TRUE(dot.IsShown());
  trigger.OnCompleted();
  EXPECT_FALSE(dot.IsShown());
}

// Stands for a class that declares its attention group as a static member. The helper finds the
// marker through the type alone, so no object is made.
struct AttentionTestMarked {
  static constexpr AttentionIDAttribute AttentionID{"6f1c2a4e-93b5-4d0e-8a7f-2c5e9b1d4a60"};
};

TEST_F(AttentionTest, AClassMarkerNamesItsGroup) {
  Guid expected;
  ASSERT_TRUE(Guid::TryParse("6f1c2a4e-93b5-4d0e-8a7f-2c5e9b1d4a60", expected));
  EXPECT_EQ(AttentionHelper::GetGroupIdentifier<AttentionTestMarked>(), expected);
}

}  // namespace
