/*
 * Builds a demonstration scene in code: eight stations in two columns of four, seven showing a
 * kind of container and one an item in flight. Build loads the item records first and wraps them
 * in an ItemMaker, which each station function uses to make its items. The container stations
 * follow one path: lay the base, add the container, give it its layout or slots if it has any,
 * initialize it, label it, then add the items. The camera comes last and is aimed at the middle of
 * the stations.
 */
#include "app/ItemsDemoScene.h"

#include <memory>
#include <string>
#include <vector>

#include "agents/models/HumanoidModel.h"
#include "agents/models/ModelParts.h"
#include "app/DemoItemShuttle.h"
#include "data/GameplayConfig.h"
#include "data/ItemCatalog.h"
#include "items/CompactGridItemContainer.h"
#include "items/ContainerLabels.h"
#include "items/GridItemContainer.h"
#include "items/ListItemContainer.h"
#include "items/MoneyItem.h"
#include "items/MoneyItemContainer.h"
#include "items/PickupableItem.h"
#include "items/PickupableItemContainer.h"
#include "items/SlotItemContainer.h"
#include "items/StackItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "sites/PolymorphGrass.h"
#include "sites/PolymorphSeaweed.h"

using platform::Color;
using platform::GameObject;
using platform::Hex;
using platform::PrimitiveShape;
using platform::Ref;
using platform::Transform;
using platform::Vector3;
using Tamberlin::ModelParts;

namespace {

namespace palette {
constexpr Color Ground = Hex(0x9ccf6e);
constexpr Color Paving = Hex(0xeed9a4);
constexpr Color Table = Hex(0xf7f2e8);
constexpr Color TableEdge = Hex(0xd9cdb5);
constexpr Color ShelfWood = Hex(0xb9824e);
constexpr Color ShelfWoodDark = Hex(0x8e5d36);
constexpr Color Dirt = Hex(0xc9a36b);
constexpr Color Pad = Hex(0x8fcaf5);
}  // namespace palette

// Three units up and beyond the far row of stations, which stands at z 6.2, so items come in from
// behind the scene as the camera sees it.
const Vector3 SpawnPoint(0.0f, 3.0f, 9.0f);

// The zone's item records, for the labels' icons and the item templates.
std::shared_ptr<GameplayConfig> LoadItems() {
  std::string error;
  std::shared_ptr<GameplayConfig> config = GameplayConfig::Load(error);
  // A failed load is logged here and returned as null, on which Build stops before it creates
  // anything.
  if (!config) {
    platform::Log::Error("items demo: " + error);
    return nullptr;
  }
  // This shared_ptr points at the Item member but shares ownership of the whole config, so the
  // config lives for as long as a copy of the pointer is held.
  ItemCatalog::Use(std::shared_ptr<const ItemConfigGroup>(config, &config->Item));
  return config;
}

// Makes an empty object turned about the vertical axis only. It is the base of the stations, the
// ground and the camera; the camera sets its own angles afterwards.
GameObject& ShelfRoot(platform::Scene& scene, const char* name, const Vector3& position, float yaw = 0.0f) {
  GameObject& o = scene.CreateGameObject(name);
  o.transform().SetPosition(position);
  o.transform().SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
  return o;
}

// A paved square with a low table under each container, and a caption.
GameObject& Station(platform::Scene& scene, const char* name, const Vector3& centre, const Vector3& tableSize,
                    const Color& tableColor, std::string_view caption) {
  // The parts below are children of this object, so their positions are relative to the station's
  // centre.
  GameObject& station = ShelfRoot(scene, name, centre);
  ModelParts::Part(station, "Paving", PrimitiveShape::RoundedBox(Vector3(3.6f, 0.04f, 3.3f), 0.3f), palette::Paving,
                   Vector3(0.0f, 0.02f, 0.0f));
  // A table size with no height means no table, only paving and caption. Otherwise the box is
  // centred at half its height so that it stands on the ground: a table 0.4 high has its centre at
  // 0.2 and its top at 0.4, which is the height GridStation gives its container.
  if (tableSize.y > 0.0f) {
    ModelParts::Part(station, "Table", PrimitiveShape::RoundedBox(tableSize, 0.06f), tableColor,
                     Vector3(0.0f, tableSize.y * 0.5f, 0.0f));
  }
  platform::ui::Canvas& tag = platform::ui::UiFactory::CreateWorldCanvas("Caption", {360.0f, 40.0f}, 110.0f, &scene);
  tag.transform().SetParent(&station.transform(), false);
  // Just above the paving, whose top is at 0.04, and inside its near edge: the paving is 3.3 deep,
  // so it ends at z -1.65.
  tag.transform().SetLocalPosition(Vector3(0.0f, 0.05f, -1.45f));
  platform::ui::Text& text = platform::ui::UiFactory::CreateText(tag, "Text", caption, 26, Hex(0xffffff));
  text.rectTransform().Stretch();
  text.SetFontStyle(platform::ui::FontStyle::Bold);
  text.SetOutline(Hex(0x2b3445), 3.0f);
  text.SetWrap(false);
  return station;
}

// Puts the container on a child object of its own, so that it can be placed apart from the
// station's centre and its slots can hang under it.
template <class C>
C& ContainerOn(GameObject& station, const Vector3& localPosition) {
  GameObject& object = GameObject::Create("Container", &station.transform());
  object.transform().SetLocalPosition(localPosition);
  return object.AddComponent<C>();
}

// Makes `count` children in a straight line, number i at first + step * i, and returns them in
// that order. For the trough, first x -0.78 and step 0.52 give -0.78, -0.26, 0.26 and 0.78, even
// about the centre. A count of zero gives an empty list.
std::vector<Ref<Transform>> Slots(platform::Component& parent, int count, const Vector3& first, const Vector3& step) {
  std::vector<Ref<Transform>> slots;
  for (int i = 0; i < count; ++i) {
    GameObject& slot = GameObject::Create("Slot" + std::to_string(i), &parent.transform());
    slot.transform().SetLocalPosition(first + step * static_cast<float>(i));
    slots.emplace_back(slot.transform());
  }
  return slots;
}

// Makes items from the config's records. It keeps only a reference, so the config must outlive it;
// in Build the local shared pointer sees to that.
class ItemMaker {
 public:
  explicit ItemMaker(const GameplayConfig& config) : config(config) {}

  // Returns null when the type has no record, when the prefab cannot be instantiated, or when the
  // new object carries no Item component.
  Item* Make(ItemType kind, const Vector3& at = SpawnPoint) const {
    const ItemConfig* record = config.Item.GetItem(kind);
    if (record == nullptr) return nullptr;
    GameObject* object = platform::Instantiate(record->ObjectPrefab, at, platform::math::Identity());
    if (object == nullptr) return nullptr;
    // Produce is shown as it is carried, not as it grows.
    if (auto* grass = object->GetComponent<PolymorphGrass>()) grass->ChangeState(PolymorphGrass::State::Item);
    if (auto* weed = object->GetComponent<PolymorphSeaweed>()) weed->ChangeState(PolymorphSeaweed::State::Item);
    return object->GetComponent<Item>();
  }
  // Bundles come from the item pool rather than from Instantiate. The amount is written on each
  // take, so it does not depend on what the pooled object held before. The result is null when the
  // object taken is not a MoneyItem.
  MoneyItem* TakeBundle(int amount) const {
    auto* bundle = dynamic_cast<MoneyItem*>(
        Item::TakeFromPool(config.Item.GetItem(ItemType::Money)->ObjectPrefab, SpawnPoint, platform::math::Identity()));
    if (bundle != nullptr) bundle->HoldingAmount = amount;
    return bundle;
  }
  // Items hop in one after another from the spawn point.
  static void Fill(ItemContainer& container, const std::vector<Item*>& items) {
    // Each item waits 0.05 longer than the one before, while a flight lasts 0.55, so the flights
    // overlap. With 14 items the last one has a delay of 0.65 and ends its flight at 1.2.
    for (size_t i = 0; i < items.size(); ++i) {
      container.AddItem(items[i], ItemMoveOption{.Duration = 0.55f, .Delay = 0.05f * static_cast<float>(i)});
    }
  }

 private:
  const GameplayConfig& config;
};

void GridStation(platform::Scene& scene, const ItemMaker& maker) {
  GameObject& station =
      Station(scene, "Grid", Vector3(-2.0f, 0.0f, 6.2f), Vector3(1.9f, 0.4f, 1.5f), palette::Table, "Grid");
  // The container starts off-centre by (-0.5, -0.4), and the label below is offset by (0.5, 0.4),
  // which brings it back over the station's centre. The compact grid and the money pile balance
  // their offsets in the same way.
  auto& grid = ContainerOn<GridItemContainer>(station, Vector3(-0.5f, 0.4f, -0.4f));
  // Layout first, then Initialize, then the items: the stations that have a layout or slots all
  // keep this order.
  grid.SetLayout(Vector3(0.48f, 0.2f, 0.42f), {3, 2}, 12);
  grid.Initialize(ContainerType::Source, ItemType::Sushi, 16);
  ContainerLabels::AddQuantityLabel(grid, Vector3(0.5f, 1.3f, 0.4f));
  std::vector<Item*> items;
  for (int i = 0; i < 14; ++i) items.push_back(maker.Make(ItemType::Sushi));
  ItemMaker::Fill(grid, items);
}

void CompactStation(platform::Scene& scene, const ItemMaker& maker) {
  GameObject& station = Station(scene, "CompactGrid", Vector3(2.0f, 0.0f, 6.2f), Vector3(1.5f, 0.4f, 1.4f),
                                palette::Pad, "Compact grid (1 in 3)");
  auto& grid = ContainerOn<CompactGridItemContainer>(station, Vector3(-0.3f, 0.4f, -0.3f));
  grid.SetLayout(Vector3(0.6f, 0.22f, 0.55f), {2, 2}, 8);
  // The caption's "1 in 3" repeats this ratio, so change the two together. The 20 fish do not
  // divide evenly by it, which also shows a last group of only two.
  grid.SetVisualItemRatio(3);
  grid.Initialize(ContainerType::Source, ItemType::Fish, 30);
  ContainerLabels::AddQuantityLabel(grid, Vector3(0.3f, 1.3f, 0.3f));
  std::vector<Item*> items;
  for (int i = 0; i < 20; ++i) items.push_back(maker.Make(ItemType::Fish));
  ItemMaker::Fill(grid, items);
}

void MoneyStation(platform::Scene& scene, const ItemMaker& maker) {
  GameObject& station =
      Station(scene, "Money", Vector3(-2.0f, 0.0f, 2.0f), Vector3(1.6f, 0.3f, 1.6f), palette::TableEdge, "Money pile");
  auto& pile = ContainerOn<MoneyItemContainer>(station, Vector3(-0.27f, 0.3f, -0.5f));
  pile.SetLayout(Vector3(0.54f, 0.13f, 0.32f), {2, 4}, 32);
  pile.Initialize(ContainerType::Source, ItemType::Money, 40);
  ContainerLabels::AddQuantityLabel(pile, Vector3(0.27f, 1.3f, 0.5f));
  std::vector<Item*> bundles;
  // Taken with TakeBundle and not with Make, so that each bundle gets an amount: 22 bundles of 5
  // are 110 money in all.
  for (int i = 0; i < 22; ++i) bundles.push_back(maker.TakeBundle(5));
  ItemMaker::Fill(pile, bundles);
}

void HandsStation(platform::Scene& scene, const ItemMaker& maker) {
  GameObject& station =
      Station(scene, "Hands", Vector3(2.0f, 0.0f, 2.0f), Vector3(0.0f), palette::Table, "Hands (list), full");
  GameObject& keeper = GameObject::Create("Keeper", &station.transform());
  keeper.transform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.2f));
  // The half turn points the keeper's own +z towards the camera's side, where the hands container
  // also lies.
  keeper.transform().SetEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
  Tamberlin::HumanoidModel::Build(keeper, Tamberlin::HumanoidModel::Keeper());
  // The container is a child of the station and not of the keeper, so the keeper's half turn does
  // not affect the slot positions.
  auto& hands = ContainerOn<ListItemContainer>(station, Vector3(0.0f, 0.45f, -1.0f));
  // Six slots straight up, 0.28 apart, so the highest is 1.4 above the container.
  hands.SetItemSlots(Slots(hands, 6, Vector3(0.0f), Vector3(0.0f, 0.28f, 0.0f)));
  hands.Initialize(ContainerType::Both, ItemType::Any, 6);
  ContainerLabels::AddQuantityLabel(hands, Vector3(0.95f, 0.6f, 0.0f));
  ContainerLabels::AddFullMarker(hands);
  // Six different kinds, which is why the container is initialized with ItemType::Any. Their
  // number matches the six slots, so the hands are full, as the caption says.
  const ItemType carried[] = {ItemType::Grass,         ItemType::RedMeat, ItemType::Fish,
                              ItemType::CookedChicken, ItemType::SeaWeed, ItemType::GrassTuft};
  std::vector<Item*> items;
  for (ItemType kind : carried) items.push_back(maker.Make(kind));
  ItemMaker::Fill(hands, items);
}

void StackStation(platform::Scene& scene, const ItemMaker& maker) {
  GameObject& station = Station(scene, "Stack", Vector3(-2.0f, 0.0f, -2.2f), Vector3(1.8f, 0.35f, 0.9f),
                                palette::ShelfWood, "Stack (3 places)");
  auto& stack = ContainerOn<StackItemContainer>(station, Vector3(0.0f, 0.35f, 0.0f));
  stack.SetItemSlots(Slots(stack, 3, Vector3(-0.55f, 0.0f, 0.0f), Vector3(0.55f, 0.0f, 0.0f)));
  stack.Initialize(ContainerType::Sink, ItemType::CookedMeat, 5);
  ContainerLabels::AddQuantityLabel(stack, Vector3(0.0f, 1.1f, 0.0f));
  std::vector<Item*> items;
  // Five items for three places, so at least one place has to hold more than one.
  for (int i = 0; i < 5; ++i) items.push_back(maker.Make(ItemType::CookedMeat));
  ItemMaker::Fill(stack, items);
}

void SlotStation(platform::Scene& scene, const ItemMaker& maker) {
  GameObject& station =
      Station(scene, "Slots", Vector3(2.0f, 0.0f, -2.2f), Vector3(0.0f), palette::Table, "Trough slots, place 2 empty");
  // The trough stands in for the table. Its top is at 0.3, the hay lies on it from 0.3 to 0.32,
  // and the container sits at 0.32, level with the top of the hay.
  ModelParts::Part(station, "Trough", PrimitiveShape::RoundedBox(Vector3(2.3f, 0.3f, 0.7f), 0.08f),
                   palette::ShelfWoodDark, Vector3(0.0f, 0.15f, 0.0f));
  ModelParts::Part(station, "Hay", PrimitiveShape::Box(Vector3(2.1f, 0.02f, 0.5f)), Hex(0xe6c47e),
                   Vector3(0.0f, 0.31f, 0.0f));
  auto& trough = ContainerOn<SlotItemContainer>(station, Vector3(0.0f, 0.32f, 0.0f));
  trough.SetItemSlots(Slots(trough, 4, Vector3(-0.78f, 0.0f, 0.0f), Vector3(0.52f, 0.0f, 0.0f)));
  trough.Initialize(ContainerType::Sink, ItemType::GrassTuft, 4);
  ContainerLabels::AddQuantityLabel(trough, Vector3(0.0f, 1.1f, 0.0f));
  // The removal below runs in this same call, before a frame has passed, so the items go in with
  // Snap and not with the delayed flights of Fill.
  for (int i = 0; i < 4; ++i) trough.AddItem(maker.Make(ItemType::GrassTuft), ItemMoveOption::Snap);
  // An animal has eaten from place 2 (index 1).
  Item* eaten = nullptr;
  // RemoveItemAt hands the item out through `eaten`, and this code then has to dispose of it. The
  // gap stays between indexes 0 and 2.
  if (trough.RemoveItemAt(1, eaten) && eaten != nullptr) eaten->DestroyItem(false);
}

void LooseStation(platform::Scene& scene, const ItemMaker& maker) {
  GameObject& station =
      Station(scene, "Loose", Vector3(-2.0f, 0.0f, -6.4f), Vector3(0.0f), palette::Table, "Loose items (pickable)");
  ModelParts::Part(station, "Dirt", PrimitiveShape::RoundedBox(Vector3(2.8f, 0.03f, 2.2f), 0.4f), palette::Dirt,
                   Vector3(0.0f, 0.05f, 0.2f));
  auto& ground = ContainerOn<PickupableItemContainer>(station, Vector3(0.0f));
  ground.Initialize(ContainerType::Source, ItemType::Poo, 8);
  ContainerLabels::AddQuantityLabel(ground, Vector3(0.0f, 1.2f, 0.4f));
  const Vector3 spots[] = {
      {-0.9f, 0.06f, 0.6f}, {0.2f, 0.06f, 0.9f}, {0.9f, 0.06f, 0.1f}, {-0.3f, 0.06f, -0.3f}, {0.6f, 0.06f, -0.6f}};
  for (const Vector3& spot : spots) {
    // The spots are relative to the station, while Make wants a world position. With the station
    // at (-2, 0, -6.4), the first spot becomes (-2.9, 0.06, -5.8).
    auto* poo = dynamic_cast<PickupableItem*>(maker.Make(ItemType::Poo, station.transform().TransformPoint(spot)));
    // One test covers both cases: Make returned null, or the item is not a PickupableItem.
    if (poo == nullptr) continue;
    poo->SetPickupableState(true);
    // The item was made at its spot, so no flight is asked for.
    ground.AddItem(poo);
  }
}

void FlightStation(platform::Scene& scene, const ItemMaker& maker) {
  GameObject& station =
      Station(scene, "Flight", Vector3(2.0f, 0.0f, -6.4f), Vector3(0.0f), palette::Table, "Flight: hop and swell");
  GameObject& padA = ModelParts::Part(station, "PadA", PrimitiveShape::RoundedBox(Vector3(0.7f, 0.06f, 0.7f), 0.15f),
                                      palette::Pad, Vector3(-1.0f, 0.03f, 0.0f));
  GameObject& padB = ModelParts::Part(station, "PadB", PrimitiveShape::RoundedBox(Vector3(0.7f, 0.06f, 0.7f), 0.15f),
                                      palette::Pad, Vector3(1.0f, 0.03f, 0.0f));
  // The pad is 0.06 high and centred on its own origin, so a child 0.03 up marks its top surface.
  // The item is parented to these tops.
  GameObject& topA = GameObject::Create("Top", &padA.transform());
  topA.transform().SetLocalPosition(Vector3(0.0f, 0.03f, 0.0f));
  GameObject& topB = GameObject::Create("Top", &padB.transform());
  topB.transform().SetLocalPosition(Vector3(0.0f, 0.03f, 0.0f));
  Item* hopper = maker.TakeBundle(10);
  if (hopper == nullptr) return;
  hopper->SetParentTransform(&topA.transform(), true);
  // Added only once there is an item to move, and with the item already on pad A. Without a bundle
  // the pads stay and nothing hops.
  auto& shuttle = station.AddComponent<DemoItemShuttle>();
  shuttle.item = Ref<Item>(hopper);
  shuttle.padA = Ref<Transform>(topA.transform());
  shuttle.padB = Ref<Transform>(topB.transform());
}

}  // namespace

// Hands Build over as the scene's builder under a fixed index, so this scene needs no scene file.
void ItemsDemoScene::Register(platform::SceneManager& scenes) { scenes.RegisterCode(BuildIndex, "ItemsDemo", Build); }

void ItemsDemoScene::Build(platform::Scene& scene) {
  const std::shared_ptr<GameplayConfig> config = LoadItems();
  if (!config) return;
  // The records outlive the scene's labels: the catalog keeps them.
  const ItemMaker maker(*config);

  GameObject& ground = ShelfRoot(scene, "Ground", Vector3(0.0f));
  ground.AddComponent<platform::MeshRenderer>(PrimitiveShape::Plane(60.0f, 60.0f), palette::Ground);

  GridStation(scene, maker);
  CompactStation(scene, maker);
  MoneyStation(scene, maker);
  HandsStation(scene, maker);
  StackStation(scene, maker);
  SlotStation(scene, maker);
  LooseStation(scene, maker);
  FlightStation(scene, maker);

  const Vector3 angles(42.0f, 0.0f, 0.0f);
  // Steps 30 units back along the view direction, about 20.1 up and 22.3 towards -z. The view then
  // centres on (0, 0, -0.2), near the middle of the rows, which run from z -6.4 to 6.2.
  const Vector3 back = platform::math::Euler(angles) * Vector3(0.0f, 0.0f, -30.0f);
  GameObject& mainCamera = ShelfRoot(scene, "Main Camera", Vector3(0.0f, 0.0f, -0.2f) + back);
  mainCamera.SetTag("MainCamera");
  mainCamera.transform().SetEulerAngles(angles);
  auto& camera = mainCamera.AddComponent<platform::Camera>();
  // This size sets how much is seen; in an orthographic view the 30 units of distance do not
  // change the scale.
  camera.orthographicSize = 7.4f;
  camera.backgroundColor = Hex(0x8fd0c8);
}
