/*
 * Checks that containers and items built from prefab JSON receive the fields written there. Build
 * writes a one-component prefab into a temporary content folder, loads it and returns the new
 * object, or null when a field cannot be read. The tests then query the component, in some cases
 * after Initialize, which a container still needs after loading. The content root is shared by the
 * whole process, so the fixture redirects it before a test and puts it back afterwards.
 */
#include "items/ItemComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "items/AnimalAsItem.h"
#include "items/CompactGridItemContainer.h"
#include "items/GridItemContainer.h"
#include "items/ListItemContainer.h"
#include "items/MoneyItem.h"
#include "items/MoneyItemContainer.h"
#include "items/PickupableItem.h"
#include "items/SlotItemContainer.h"
#include "items/StackItemContainer.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/physics/PhysicsComponents.h"
#include "support/ItemScene.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Items and containers as prefabs author them.
class ItemComponentsTest : public testing_support::ItemScene {
 protected:
  // The component types must be registered before Build runs, since the JSON refers to them by
  // name. Physics components are included because one prefab carries a SphereCollider.
  void SetUp() override {
    RegisterItemComponents(platform::ComponentRegistry::Instance());
    platform::RegisterPhysicsComponents(platform::ComponentRegistry::Instance());
    platform::ContentLibrary::SetRoot(content.path());
  }
  // Restores the source tree's data folder, so that later tests in the same process do not look
  // for content in a temporary folder.
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }
  // The arguments are pasted into the JSON as they are, so fields must be a JSON object and
  // children a JSON array.
  GameObject* Build(const std::string& component, const std::string& fields, const std::string& children = "[]") {
    content.Write("prefabs/Thing.json", R"({"name": "Thing", "components": [{"type": ")" + component +
                                            R"(", "fields": )" + fields + R"(}], "children": )" + children + "}");
    // Every call reuses the name Thing, so loaded prefabs are forgotten first; otherwise a second
    // Build in one test could get the earlier prefab.
    platform::ContentLibrary::ForgetPrefabs();
    return platform::Instantiate(platform::Prefab::Load("Thing"));
  }
  // GoogleTest makes a new fixture object for each test, so the folder is not shared between
  // tests.
  testing_support::TempFolder content;
};

TEST_F(ItemComponentsTest, GridFieldsShapeThePile) {
  GameObject* object = Build("GridItemContainer", R"({"capacity": 10, "itemExchangeThrottleDuration": 0.25,
      "itemSpacing": [1, 0.5, 1], "baseColumnAndRowCount": [2, 3], "visualItemCapacity": 7})");
  ASSERT_NE(object, nullptr);
  auto* grid = object->GetComponent<GridItemContainer>();
  // Without a capacity argument, the 10 from the prefab stays in force.
  grid->Initialize(ContainerType::Source, ItemType::Grass);
  EXPECT_EQ(grid->Capacity(), 10);
  EXPECT_FLOAT_EQ(grid->ItemExchangeThrottleDuration(), 0.25f);
  EXPECT_EQ(grid->VisualItemCapacity(), 7);
  // A layer holds 2 * 3 = 6, so the last of 7 visible items, index 6, lies on layer 1.
  EXPECT_EQ(grid->HighestVisualLayerIndex(), 1);
  EXPECT_EQ(grid->GetPositionAtIndex(5), Vector3(1.0f, 0.0f, 2.0f));
}

TEST_F(ItemComponentsTest, SlotLayoutsFindTheirSlotsByPath) {
  // The slots are grandchildren of the container, so a path needs both names, as in Slots/A.
  const std::string slots = R"([{"name": "Slots", "children": [
      {"name": "A", "transform": {"position": [0, 0.3, 0]}}, {"name": "B", "transform": {"position": [0, 0.6, 0]}}]}])";
  const std::string fields = R"({"capacity": 2, "itemSlots": ["Slots/A", "Slots/B"]})";
  for (const std::string type : {"ListItemContainer", "StackItemContainer", "SlotItemContainer"}) {
    GameObject* object = Build(type, fields, slots);
    ASSERT_NE(object, nullptr) << type;
    auto* container = object->GetComponent<ItemContainer>();
    container->Initialize(ContainerType::Sink, ItemType::Any);
    Item& item = testing_support::MakeKind(ItemType::Fish);
    // Snap lands the item during the call, so its parent can be checked without stepping. The
    // first item must take the first slot listed.
    ASSERT_TRUE(container->AddItem(&item, ItemMoveOption::Snap)) << type;
    EXPECT_EQ(item.Transform().parent(), &object->Find("Slots/A")->transform()) << type;
  }
}

TEST_F(ItemComponentsTest, CompactAndMoneyPilesTakeTheirOwnFields) {
  GameObject* compact = Build("CompactGridItemContainer", R"({"visualItemRatio": 4})");
  ASSERT_NE(compact, nullptr);
  EXPECT_EQ(compact->GetComponent<CompactGridItemContainer>()->VisualItemRatio(), 4);
  GameObject* money = Build("MoneyItemContainer", R"({"defaultItemHoldingAmount": 25})");
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->GetComponent<MoneyItemContainer>()->DefaultItemHoldingAmount(), 25);
}

TEST_F(ItemComponentsTest, ItemsKnowTheirKinds) {
  GameObject* fish = Build("Item", R"({"type": "Fish"})");
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(fish->GetComponent<Item>()->Type(), ItemType::Fish);
  GameObject* cub = Build("AnimalAsItem", R"({"animalType": "Cheetah"})");
  ASSERT_NE(cub, nullptr);
  // The item kind comes from the component itself, as no type field is given; the animal is a
  // separate value.
  EXPECT_EQ(cub->GetComponent<AnimalAsItem>()->Type(), ItemType::AnimalAsItem);
  EXPECT_EQ(cub->GetComponent<AnimalAsItem>()->AnimalType(), AnimalType::Cheetah);
  GameObject* money = Build("MoneyItem", "{}");
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->GetComponent<Item>()->Type(), ItemType::Money);
}

TEST_F(ItemComponentsTest, APickableItemFindsItsRegion) {
  GameObject* poo = Build("PickupableItem", R"({"type": "Poo", "interactRegionCollider": "Region"})",
                          R"([{"name": "Region", "components": [{"type": "SphereCollider"}]}])");
  ASSERT_NE(poo, nullptr);
  auto* item = poo->GetComponent<PickupableItem>();
  ASSERT_NE(item->InteractRegion(), nullptr);
  // The field names a child object, and the collider on that child is what the item must hold.
  EXPECT_EQ(&item->InteractRegion()->gameObject(), poo->Find("Region"));
  EXPECT_FALSE(item->InteractRegion()->enabled()) << "not pickable yet";
}

TEST_F(ItemComponentsTest, BadFieldsStopLoadingWithTheirName) {
  struct Case {
    std::string component, fields, message;
  };
  // One case each for a value of the wrong type, an unknown enum name and a path that leads
  // nowhere. The message names component and field, and for a list also the index of the bad
  // entry.
  const Case cases[] = {
      {"StackItemContainer", R"({"capacity": "ten"})", "field 'StackItemContainer.capacity': expected an integer"},
      {"Item", R"({"type": "Pebble"})", "field 'Item.type': unknown name 'Pebble'"},
      {"ListItemContainer", R"({"itemSlots": ["Nowhere"]})",
       "field 'ListItemContainer.itemSlots[0]': no object at path 'Nowhere'"},
  };
  for (const Case& c : cases) {
    // A new capture per case makes the first line belong to this case's failure.
    testing_support::LogCapture log;
    EXPECT_EQ(Build(c.component, c.fields), nullptr) << c.component;
    ASSERT_FALSE(log.Lines().empty()) << c.component;
    EXPECT_NE(log.Lines()[0].message.find(c.message), std::string::npos) << log.Lines()[0].message;
  }
}

}  // namespace
