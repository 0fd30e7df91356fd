/*
 * A label above a container shows its count, its capacity and the icon of its kind. The first
 * fixture installs the item catalog by hand around a single shelf, while the second launches a
 * session whose zone brings its own catalog. Initialize fills the label at once, but later changes
 * of the container reach it on the next frame, so the tests step between a change and its check.
 */
#include "items/ContainerQuantityReporter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameplayManager.h"
#include "data/GameplayConfig.h"
#include "data/ItemCatalog.h"
#include "items/ContainerLabels.h"
#include "items/StackItemContainer.h"
#include "platform/ui/UiSystem.h"
#include "support/AllocationCounter.h"
#include "support/ItemScene.h"
#include "support/SessionFixture.h"

using platform::Vector3;
using testing_support::MakeContainer;
using testing_support::MakeKind;
using testing_support::MakeSlots;

namespace {

class ContainerQuantityReporterTest : public testing_support::ItemScene {
 protected:
  void SetUp() override {
    std::string error;
    std::shared_ptr<GameplayConfig> config = GameplayConfig::Load(error);
    ASSERT_NE(config, nullptr) << error;
    // The pointer refers to the Item group but shares ownership of the whole configuration, which
    // therefore stays alive after the local variable is gone.
    ItemCatalog::Use(std::shared_ptr<const ItemConfigGroup>(config, &config->Item));
    shelf = &MakeContainer<StackItemContainer>();
    shelf->SetItemSlots(MakeSlots(*shelf, 5, Vector3(0.4f, 0.0f, 0.0f)));
    reporter = &ContainerLabels::AddQuantityLabel(*shelf, Vector3(0.0f, 1.0f, 0.0f));
    // The parts are found by their object names, so renaming one where the label is built breaks
    // this set-up.
    graphics = reporter->gameObject().Find("Back");
    label = graphics->Find("Quantity")->GetComponent<platform::ui::Text>();
    icon = graphics->Find("Icon")->GetComponent<platform::ui::Image>();
  }
  // The catalog is global, so it is cleared to keep this configuration from reaching the next
  // test.
  void TearDown() override { ItemCatalog::Use(nullptr); }

  StackItemContainer* shelf = nullptr;
  ContainerQuantityReporter* reporter = nullptr;
  platform::GameObject* graphics = nullptr;
  platform::ui::Text* label = nullptr;
  platform::ui::Image* icon = nullptr;
};

TEST_F(ContainerQuantityReporterTest, HiddenUntilTheContainerIsInitialised) {
  EXPECT_FALSE(graphics->activeSelf());
  // Passing frames alone must not reveal the label; only Initialize does.
  Step(3);
  EXPECT_FALSE(graphics->activeSelf());
  shelf->Initialize(ContainerType::Source, ItemType::Fish, 5);
  EXPECT_TRUE(graphics->activeSelf());
  EXPECT_EQ(label->text(), "0/5") << "filled at once from the replayed state";
}

TEST_F(ContainerQuantityReporterTest, ShowsTheIconOfTheContainersKind) {
  shelf->Initialize(ContainerType::Source, ItemType::Fish, 5);
  ASSERT_NE(icon->sprite(), nullptr);
  EXPECT_EQ(icon->sprite(), platform::ui::UiSystem::Current()->icons().Emoji(ItemCatalog::Find(ItemType::Fish)->Icon));
  EXPECT_TRUE(icon->gameObject().activeSelf());
}

TEST_F(ContainerQuantityReporterTest, AContainerOfAnyKindShowsNoIcon) {
  shelf->Initialize(ContainerType::Both, ItemType::Any, 5);
  // Any names no single kind to take an icon from, so the icon object is switched off while the
  // count stays visible.
  EXPECT_FALSE(icon->gameObject().activeSelf());
  EXPECT_EQ(label->text(), "0/5");
}

TEST_F(ContainerQuantityReporterTest, FollowsTheCountOneFrameLater) {
  shelf->Initialize(ContainerType::Source, ItemType::Fish, 5);
  for (int i = 0; i < 3; ++i) shelf->AddItem(&MakeKind(ItemType::Fish));
  // Three additions in one frame leave the text as it was, and the next frame goes straight to
  // 3/5.
  EXPECT_EQ(label->text(), "0/5");
  Step();
  EXPECT_EQ(label->text(), "3/5");
  // The shelf has five slots, so 12 shows that the label prints the capacity and not the number of
  // slots.
  shelf->SetCapacity(12, true);
  Step();
  EXPECT_EQ(label->text(), "3/12");
}

TEST_F(ContainerQuantityReporterTest, AnUnchangedStateStillRedraws) {
  shelf->Initialize(ContainerType::Source, ItemType::Fish, 5);
  // The state is 0/5 before and after, so a redraw can be noticed only if the text was changed by
  // hand first.
  label->SetText("stale");
  shelf->SetCapacity(5, true);
  Step();
  EXPECT_EQ(label->text(), "0/5");
}

TEST_F(ContainerQuantityReporterTest, RedrawingAllocatesNothing) {
  // This is the longest text two ints can give, 22 characters, so text storage can grow before
  // counting starts. The smallest int is written as a subtraction because 2147483648 does not fit
  // an int.
  reporter->UpdateState(-2147483647 - 1, 2147483647);
  reporter->UpdateState(0, 1);
  // Created after the warm-up, so only the hundred redraws are counted.
  testing_support::AllocationCounter counter;
  for (int i = 0; i < 100; ++i) reporter->UpdateState(i, 100);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(label->text(), "99/100");
}

TEST_F(ContainerQuantityReporterTest, ADestroyedLabelStopsListening) {
  shelf->Initialize(ContainerType::Source, ItemType::Fish, 5);
  platform::Destroy(reporter->gameObject());
  // The destruction is given a frame to finish before the observers are counted.
  Step();
  EXPECT_EQ(shelf->ObservableState().ObserverCount(), 0u);
  // A state change after the label is gone must not reach it.
  shelf->AddItem(&MakeKind(ItemType::Fish));
  Step(2);
}

}  // namespace

namespace {
class ContainerQuantityReporterInAZoneTest : public testing_support::SessionFixture {};
}  // namespace

TEST_F(ContainerQuantityReporterInAZoneTest, ALabelInARunningZoneShowsTheIconOfItsKind) {
  // Emptied first, so the records used below can only come from the launched zone.
  ItemCatalog::Use(nullptr);
  ASSERT_TRUE(Launch());
  const ItemConfigGroup& items = Hub()->Config().Item;
  for (const ItemType kind : {ItemType::Grass, ItemType::RedMeat, ItemType::Money}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const ItemConfig* record = items.GetItem(kind);
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->Icon.empty());
    auto& shelf = MakeContainer<StackItemContainer>();
    shelf.SetItemSlots(MakeSlots(shelf, 3, Vector3(0.4f, 0.0f, 0.0f)));
    // The label is added while the shelf has no kind yet, so the icon has to be chosen when
    // Initialize supplies it.
    ContainerQuantityReporter& reporter = ContainerLabels::AddQuantityLabel(shelf, Vector3(0.0f, 1.0f, 0.0f));
    shelf.Initialize(ContainerType::Source, kind, 3);
    auto* icon = reporter.gameObject().Find("Back/Icon")->GetComponent<platform::ui::Image>();
    EXPECT_TRUE(icon->gameObject().activeSelf());
    EXPECT_EQ(icon->sprite(), platform::ui::UiSystem::Current()->icons().Emoji(record->Icon));
  }
}

TEST_F(ContainerQuantityReporterInAZoneTest, TheZonesRecordsAreForgottenWithTheZone) {
  ASSERT_TRUE(Launch());
  // Comparing pointers shows that the catalog hands out the zone's own records and not copies, so
  // it must not outlive the zone.
  ASSERT_EQ(ItemCatalog::Find(ItemType::Grass), Hub()->Config().Item.GetItem(ItemType::Grass));
  QuitAndRestart();
  EXPECT_FALSE(ItemCatalog::InUse()) << "no records of a zone that is gone";
}

// The keeper's hands hold any kind: their label shows the hands icon, so
// "0/5" reads as what the hands can carry.
TEST_F(ContainerQuantityReporterInAZoneTest, TheKeepersHandLabelShowsTheHandsIcon) {
  ASSERT_TRUE(Launch());
  ASSERT_NE(Hub(), nullptr);
  platform::GameObject* label = nullptr;
  for (const auto& root : Hub()->gameObject().scene()->RootObjects()) {
    // Without a Player root or with a changed path the pointer stays null, and the assertion below
    // stops the test before it is used.
    if (root->Name() == "Player") label = root->Find("Hands/QuantityLabel/Back/Icon");
  }
  ASSERT_NE(label, nullptr);
  auto* icon = label->GetComponent<platform::ui::Image>();
  ASSERT_NE(icon, nullptr);
  // Unlike activeSelf, this also requires every parent of the icon to be active, so a hidden label
  // would fail here.
  EXPECT_TRUE(icon->gameObject().activeInHierarchy());
  EXPECT_EQ(icon->sprite(), platform::ui::UiSystem::Current()->icons().Emoji("🤲"));
}
