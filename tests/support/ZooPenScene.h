/*
 * Builds a working lion enclosure in code, so that a case can test a pen without loading a zone.
 * The constructor calms the animals in the shared configuration; a case may then edit the
 * configuration or the stored record, and MakePen builds the site from both and from a PenShape.
 * Those edits belong before MakePen, which writes the animal count, wires the pen's parts and runs
 * a frame. The remaining helpers work on the finished pen: they put food and poo in its containers
 * and reach its animals, its offer and the logged errors.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "agents/ThoughtBubbleController.h"
#include "agents/animal/AnimalController.h"
#include "core/GameplayManager.h"
#include "data/GameplayData.h"
#include "items/Item.h"
#include "items/PickupableItem.h"
#include "items/PickupableItemContainer.h"
#include "items/SlotItemContainer.h"
#include "platform/data/Prefab.h"
#include "player/ActionInteractRegion.h"
#include "player/UnlockInteractRegion.h"
#include "sites/LockModel.h"
#include "sites/ZooSite.h"
#include "support/ItemScene.h"
#include "support/SiteScene.h"

namespace testing_support {

// Ties three things together: the configuration entry, the stored state record and the pen's own
// identifier are all looked up or set with this number.
constexpr int LionID = 1100;

// What a pen is built with; the defaults are the shipped lion pen's.
struct PenShape {
  // Goes into the stored record before the pen is made, so the pen starts as one that already owns
  // this many animals.
  int animals = 0;
  int visitPoints = 4;
  int places = 3;  // animal site entries: eat, food, cage and idle points
  int idlePoints = 3;
  int troughSlots = 3;
  bool withBubble = true;
};

// An enclosure built in code on the shipped lion record: a trough, a poo
// area, visit points and per-animal places as a case asks. The lion is calm
// (no hunger, no poo) unless a case changes its record.
class ZooPenScene : public SiteScene {
 protected:
  ZooPenScene() {
    Lion().AnimalProgressUnlockIDs.clear();  // no gates unless a case adds them
    for (AnimalConfig& animal : config->Animal.animalConfigs) {
      if (animal.Type != AnimalType::Orange) continue;
      // Calm animals: no hunger, no poo unless a case asks for them.
      animal.StaminaDuration = 1000.0f;
      // Minimum and maximum are equal, so the delay is not left to chance.
      animal.PooReleaseDurationMinMax = {1000.0f, 1000.0f};
      animal.EatDuration = 0.5f;
    }
  }

  // Returns the entry itself, not a copy, so a case changes the configuration by writing to the
  // result. When no entry matches, the test is marked failed and the first entry stands in,
  // because a reference must refer to something; that needs a list that is not empty.
  ZooSiteConfig& Lion() {
    for (ZooSiteConfig& zoo : config->Site.zooSiteConfigs) {
      if (zoo.ZooID.Value.Value() == LionID) return zoo;
    }
    ADD_FAILURE() << "no lion pen in the configuration";
    return config->Site.zooSiteConfigs.front();
  }
  // The first animal entry of the Orange type, by reference. The constructor calms every entry of
  // that type, while a change made through here reaches this one alone.
  AnimalConfig& LionAnimal() {
    for (AnimalConfig& animal : config->Animal.animalConfigs) {
      if (animal.Type == AnimalType::Orange) return animal;
    }
    return config->Animal.animalConfigs.front();
  }

  // Gives the stored state by reference, so a case can set fields on it before MakePen. MakePen
  // overwrites AnimalCount from the shape, so a count written here beforehand is lost.
  Tamberlin::Data::ZooSiteStateData& Record() {
    return *Hub().Data().LoadZooSiteStateData(UniqueGuidRef{SmallGuid(LionID), {}}, true).state;
  }

  // The hub comes first because the record is loaded through its data. The count is written before
  // the site exists, and the callback fills in the pen's fields while MakeSite is making it.
  ZooSite& MakePen(const PenShape& shape = {}) {
    Hub();
    Record().AnimalCount = shape.animals;
    ZooSite& site = MakeSite<ZooSite>("Lion pen", [this, shape](ZooSite& pen) {
      pen.identifier = UniqueGuidRef{SmallGuid(LionID), {}};
      pen.unlockable = false;
      auto& trough = Child(pen, "Trough", platform::Vector3(0.0f, 0.0f, -2.0f)).AddComponent<SlotItemContainer>();
      std::vector<platform::Ref<platform::Transform>> slots;
      // Slots stand one unit apart along x, at 0, 1 and 2 for the default three.
      for (int i = 0; i < shape.troughSlots; ++i)
        slots.emplace_back(&Child(trough, "Slot", platform::Vector3(static_cast<float>(i), 0.2f, 0.0f)).transform());
      trough.SetItemSlots(slots);
      pen.foodContainer = &trough;
      auto& poo = Child(pen, "Poo").AddComponent<PickupableItemContainer>();
      poo.SetCapacity(3, false);
      pen.pooContainer = &poo;
      pen.animalSpawnPoint = &Child(pen, "Animals").transform();
      pen.unlockInteractRegionPoint = &Child(pen, "Offer", platform::Vector3(3.0f, 0.0f, -3.0f)).transform();
      pen.animalUnlockFXSpawnPoint = pen.unlockInteractRegionPoint;
      pen.unlockInteractRegionPrefab = platform::Prefab::Load("regions/UnlockRegion");
      pen.unlockWithAdsInteractRegionPrefab = platform::Prefab::Load("regions/AdsUnlockAnimalRegion");
      for (int i = 0; i < shape.visitPoints; ++i)
        pen.visitPoints.emplace_back(
            &Child(pen, "Visit", platform::Vector3(4.0f, 0.0f, static_cast<float>(i))).transform());
      for (int i = 0; i < shape.places; ++i) {
        ZooSite::AnimalSiteConfigEntry entry;
        entry.EatPoint = &Child(pen, "Eat", platform::Vector3(static_cast<float>(i), 0.0f, -1.4f)).transform();
        // Places share slots when there are more places than slots: with 3 places and 2 slots,
        // place 2 wraps to slot 0. Without slots the animal's own eating point is used, which also
        // avoids a remainder by zero.
        entry.FoodEatPoint = slots.empty() ? entry.EatPoint : slots[static_cast<size_t>(i) % slots.size()];
        entry.CagePoint = &Child(pen, "Cage", platform::Vector3(-2.0f, 0.0f, 2.0f)).transform();
        // Idle points start at x -1 and go up by one, so the default three are at -1, 0 and 1.
        // They are the same spots for each place.
        for (int p = 0; p < shape.idlePoints; ++p)
          entry.IdlePoints.emplace_back(
              &Child(pen, "Idle", platform::Vector3(static_cast<float>(p) - 1.0f, 0.0f, 1.0f)).transform());
        pen.animalSiteConfigs.push_back(entry);
      }
      // One lock per trough slot, added in slot order so that the two lists share their indices.
      for (int i = 0; i < shape.troughSlots; ++i) {
        auto& lock = Child(pen, "Lock").AddComponent<LockModel>();
        pen.foodContainerSlotLocks.emplace_back(&lock);
      }
      auto* slotOffer = platform::Instantiate(platform::Prefab::Load("regions/ActionRegion"), &pen.Transform());
      pen.foodContainerSlotUnlockInteractRegion = slotOffer->GetComponent<ActionInteractRegion>();
      if (shape.withBubble) {
        auto* bubble = platform::Instantiate(platform::Prefab::Load("agents/ThoughtBubble"), &pen.Transform());
        pen.cageThoughtBubbleController = bubble->GetComponent<Tamberlin::ThoughtBubbleController>();
      }
    });
    // Gives the new pen one frame before the case looks at it.
    Step();
    return site;
  }

  // Puts one piece of meat straight into the trough, with no player or carrying involved. A trough
  // that refuses it fails the test, but the item is still returned.
  Item& Food(ZooSite& pen) {
    Item& food = testing_support::MakeKind(ItemType::RedMeat, pen.Transform().position());
    EXPECT_TRUE(pen.FoodContainer()->AddItem(&food));
    return food;
  }
  // The item is made pickupable before it goes into the poo area. MakePen gives that area a
  // capacity of 3, which bounds how many a case can drop.
  PickupableItem& DropPoo(ZooSite& pen) {
    auto& poo = testing_support::MakeItem<PickupableItem>(pen.Transform().position(), ItemType::Poo);
    poo.SetPickupableState(true);
    EXPECT_TRUE(pen.PooContainer()->AddItem(&poo));
    return poo;
  }
  int ErrorsMentioning(std::string_view text) const {
    int count = 0;
    for (const auto& line : log.Lines())
      count += line.level == platform::Log::Level::Error && line.message.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  // An index past the last animal throws from at() instead of reading beyond the list.
  Tamberlin::Animal::AnimalController& AnimalAt(ZooSite& pen, size_t index) { return *pen.Animals().at(index).Get(); }
  // Null when the pen has no offer region at the moment, or when the region is not an
  // UnlockInteractRegion.
  UnlockInteractRegion* PayOffer(ZooSite& pen) {
    platform::GameObject* offer = pen.AnimalOfferRegion();
    return offer != nullptr ? offer->GetComponent<UnlockInteractRegion>() : nullptr;
  }
};

}  // namespace testing_support
