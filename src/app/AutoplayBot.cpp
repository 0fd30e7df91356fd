#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "agents/thief/ThiefController.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "core/ITrashBinSite.h"
#include "core/IZooSite.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "items/ListItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "player/ATMRegion.h"
#include "player/ActionInteractRegion.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/MoneyUnlockActionInteractRegion.h"
#include "player/OpenStaffUIRegion.h"
#include "player/OpenUIRegion.h"
#include "player/PlayerController.h"
#include "player/TriggerInteractRegion.h"
#include "player/UnlockInteractRegion.h"
#include "player/UpgradeRegion.h"
#include "progression/GotoZoneRegion.h"
#include "sites/FishingSite.h"
#include "sites/SlotProductionSite.h"
#include "sites/StaffSite.h"
#include "ui/PlayScreen.h"
#include "ui/PopupGift.h"
#include "ui/PopupPlayerManage.h"
#include "ui/PopupStaffManage.h"
#include "ui/ShopButton.h"
#include "ui/StaffHireItem.h"
#include "ui/UpgradeItem.h"

using platform::Vector2;
using platform::Vector3;

namespace {

// How often the bot looks around for regions; sites open and close rarely.
constexpr float AutoplayLookSeconds = 1.0f;
// A pile this high is swept before anything but an offer.
constexpr int AutoplaySweepPileCount = 20;
// Within this distance of a region's centre the keeper stands on it.
constexpr float AutoplayArriveRadius = 0.3f;
// A region the keeper could not reach is left alone for this long.
constexpr float AutoplayAvoidSeconds = 20.0f;
// Give up a walk that takes longer than this.
constexpr float AutoplayWalkSeconds = 40.0f;
constexpr float AutoplayNudgeSeconds = 0.5f;
// Standing this long where a region is without being in it: step off and back.
constexpr float AutoplayStepOffSeconds = 0.5f;
// An offer whose price has not moved this long after arriving gets a step off and back.
constexpr float AutoplayOfferStepOffSeconds = 3.0f;
constexpr int AutoplayOfferStepOffs = 2;
constexpr float AutoplayPopupCloseSeconds = 1.0f;
// Where a thumb first touches the portrait screen (the lower middle), and its pointer.
const platform::Vector2 AutoplayThumbPoint{270.0f, 300.0f};
constexpr int AutoplayThumbPointer = 7;

// The kind of the item held at `index`; Any when there is none.
ItemType AutoplayBotHeldAt(const ItemContainer& hand, int index) {
  Item* held = nullptr;
  if (auto* list = dynamic_cast<const ListItemContainer*>(&hand)) {
    held = list->ItemAt(index);
  } else {
    hand.GetItemAt(index, held);
  }
  return held != nullptr ? held->Type() : ItemType::Any;
}

bool AutoplayBotIsFood(ItemType item) {
  return item != ItemType::Any && item != ItemType::Money && item != ItemType::Poo;
}

// Hires only help once their room stands: before that nobody comes to work.
bool AutoplayBotRoomIsOpen(const UniqueGuidRef& id) {
  for (StaffSite* room : platform::FindObjectsOfType<StaffSite>()) {
    if (room->IsRegistered() && room->ID().Value.Value() == id.Value.Value()) return true;
  }
  return false;
}

int AutoplayBotOpenStaffRooms() {
  int rooms = 0;
  for (StaffSite* room : platform::FindObjectsOfType<StaffSite>()) rooms += room->IsRegistered() ? 1 : 0;
  return rooms;
}

}  // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, uint32_t seed) : engine(engine), random(seed) {
  engine.GetModule<platform::Input>().AddAxisSource(stick);
  hook = engine.AddHook(platform::Engine::Phase::Input, [this] { Think(); });
}

AutoplayBot::~AutoplayBot() {
  engine.RemoveHook(hook);
  stick.LetGo();
  if (platform::Input* input = engine.FindModule<platform::Input>()) input->RemoveAxisSource(stick);
}

const char* AutoplayBot::ChoreName(Chore chore) {
  switch (chore) {
    case Chore::None:
      return "none";
    case Chore::Sweep:
      return "sweep";
    case Chore::Fetch:
      return "fetch";
    case Chore::Fish:
      return "fish";
    case Chore::Deliver:
      return "deliver";
    case Chore::CollectPoo:
      return "collect poo";
    case Chore::Discard:
      return "discard";
    case Chore::Buy:
      return "buy";
    case Chore::Claim:
      return "claim";
    case Chore::Travel:
      return "travel";
    case Chore::Wait:
      return "wait";
    case Chore::Manage:
      return "manage";
  }
  return "none";
}

std::string AutoplayBot::SpotsSummary() const {
  static const char* const kinds[] = {"pile",  "trash", "trough", "poo", "source", "machine",
                                      "offer", "pier",  "atm",    "gate", "manage"};
  std::string out;
  for (const Spot& spot : spots) {
    if (!spot.place) continue;
    const Vector3 at = spot.place->position();
    out += fmt::format("{} {} {}/{} price {} animals {} at ({:.1f}, {:.1f})\n", kinds[static_cast<int>(spot.kind)],
                       static_cast<int>(spot.item), spot.container ? spot.container->Count() : 0,
                       spot.container ? spot.container->Capacity() : 0, spot.region ? OfferPrice(*spot.region) : 0,
                       spot.animals, at.x, at.z);
  }
  return out;
}

bool AutoplayBot::TargetPosition(Vector3& position) const {
  if (!target.place) return false;
  position = target.place->position();
  return true;
}

void AutoplayBot::Think() {
  if (escapeHeld) {
    engine.GetModule<platform::Input>().SimulateKeyUp(platform::Key::Escape);
    escapeHeld = false;
  }
  if (thumbDown) {
    engine.GetModule<platform::Input>().SimulatePointerUp(AutoplayThumbPointer, AutoplayThumbPoint);
    thumbDown = false;
  }
  GameplayManager* hub = GameplayManager::Instance();
  PlayerController* player = PlayerController::Current();
  if (hub == nullptr || player == nullptr || player->HandContainer() == nullptr) {
    stick.LetGo();
    chore = Chore::None;
    lookedZone = -1;
    return;
  }
  const float now = platform::Time::time();
  const float dt = platform::Time::deltaTime();
  playedSeconds += dt;
  if (hub->IsPopupShowing) {
    stick.LetGo();
    if (!ShopInPopup()) ClosePopups();
    return;
  }
  if (lookedZone != hub->ZoneID() || now - lastLook >= AutoplayLookSeconds) {
    LookAround();
    // A new game asks for a first touch before it shows how to steer: the
    // thumb lands where the joystick goes, once.
    PlayScreen* screen = PlayScreen::Instance();
    const platform::Transform* hint = screen != nullptr ? screen->joystickTutorialPlaceholder.Get() : nullptr;
    if (hint != nullptr && hint->childCount() > 0 && !thumbDown) {
      engine.GetModule<platform::Input>().SimulatePointerDown(AutoplayThumbPointer, AutoplayThumbPoint);
      thumbDown = true;
    }
  }

  if (chore == Chore::None || GiveWayToOffer()) ChooseChore();
  if (chore == Chore::Wait) idleSeconds += dt;

  const Vector3 from = player->Transform().position();
  if (ChaseThief(from, now)) return;
  if (now < nudgeUntil) {
    stick.Hold(nudge);
    return;
  }
  // A target that went away (bought, closed, another zone) ends the chore.
  const bool gone = target.region ? !target.region->gameObject().activeInHierarchy() : !target.place;
  if (chore != Chore::None && chore != Chore::Wait && gone) {
    if (chore == Chore::Buy) ++offersBought;
    if (chore == Chore::Claim) ++cashClaimed;  // a machine hides its region once it pays
    if (chore == Chore::Travel) ++trips;
    Finish(false);
    ChooseChore();
  }
  if (!target.place) {
    stick.LetGo();
    if (chore == Chore::Wait && now - choreStarted >= 1.0f) Finish(false);
    return;
  }

  if (arrivedAt < 0.0f) {
    const float yaw = StickSteering::MainCameraYaw();
    const bool there = (target.region && player->IsInsideRegion(*target.region)) ||
                       route.Steer(stick, from, target.place->position(), AutoplayArriveRadius, yaw, now);
    if (there) {
      stick.LetGo();
      arrivedAt = now;
      priceAtArrival = target.region ? OfferPrice(*target.region) : 0;
      const ItemContainer* hand = player->HandContainer();
      handAtArrival = hand != nullptr ? hand->Count() : 0;
    } else if (route.IsStuck() || now - choreStarted > AutoplayWalkSeconds) {
      StepOff(now);
      Finish(true);
    }
    return;
  }
  stick.LetGo();
  // A chase leaves every region, and a keeper who stood still through it is
  // not taken back in: step off and walk on again, as a thumb would.
  const InteractRegion* standOn = target.region.Get();
  const bool recorded = dynamic_cast<const ItemContainerInteractRegion*>(standOn) != nullptr ||
                        dynamic_cast<const TriggerInteractRegion*>(standOn) != nullptr;
  // An offer that takes nothing while the wallet holds money was not entered
  // either (it appeared under the keeper's feet): the same, twice at most.
  const bool unpaid = chore == Chore::Buy && standOn != nullptr && OfferPrice(*standOn) == priceAtArrival &&
                      hub->Data().Money() > 0 && stepOffs < AutoplayOfferStepOffs &&
                      now - arrivedAt > AutoplayOfferStepOffSeconds;
  if (unpaid || (recorded && !player->IsInThiefMode() && !player->IsInsideRegion(*standOn))) {
    if (unpaid || now - arrivedAt > AutoplayStepOffSeconds) {
      if (unpaid) ++stepOffs;
      std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
      const float a = angle(random);
      nudge = Vector2(std::cos(a), std::sin(a));
      nudgeUntil = now + AutoplayNudgeSeconds;
      arrivedAt = -1.0f;
      route.Reset();
    }
    return;
  }
  if (ChoreDone(target)) {
    if (MovedNothing()) {
      StepOff(now);
      Finish(true);
      return;
    }
    Finish(false);
    ChooseChore();
  }
}

bool AutoplayBot::MovedNothing() const {
  if (chore != Chore::Deliver && chore != Chore::Fetch) return false;
  const ItemContainer* hand = PlayerController::Current()->HandContainer();
  return hand != nullptr && hand->Count() == handAtArrival;
}

void AutoplayBot::StepOff(float now) {
  avoided.push_back({target.place, now + AutoplayAvoidSeconds});
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
  const float a = angle(random);
  nudge = Vector2(std::cos(a), std::sin(a));
  nudgeUntil = now + AutoplayNudgeSeconds;
}

// A thief on the run is chased down before anything else, as a player would:
// the keeper catches it by touch. The chore waits and goes on afterwards.
bool AutoplayBot::ChaseThief(const Vector3& from, float now) {
  GameplayManager* hub = GameplayManager::Instance();
  platform::GameObject* thiefObject = hub != nullptr ? hub->CurrentActiveThief() : nullptr;
  const auto* thief = thiefObject != nullptr ? thiefObject->GetComponent<Tamberlin::ThiefController>() : nullptr;
  if (thief == nullptr || !thief->IsCatchable()) {
    if (chasing) {
      chasing = false;
      chaseRoute.Reset();
    }
    return false;
  }
  if (!chasing) {
    chasing = true;
    ++thievesChased;
  }
  chaseRoute.Steer(stick, from, thiefObject->transform().position(), 0.1f, StickSteering::MainCameraYaw(), now);
  return true;
}

void AutoplayBot::ClosePopups() {
  const float now = platform::Time::unscaledTime();
  if (now - lastPopupClose < AutoplayPopupCloseSeconds) return;
  lastPopupClose = now;
  // A gift waiting to be opened is taken, with the button a thumb would press.
  PopupGift* gift = PopupGift::Instance();
  if (gift != nullptr && gift->IsCountedOpen() && gift->HasReward()) {
    if (gift->IsClaiming()) return;  // the coins are flying; it closes itself
    platform::ui::Button* claim = gift->claimNormalButton.Get();
    // The plain claim shows a moment after the box opens: wait for it.
    if (claim == nullptr || !claim->gameObject().activeInHierarchy()) return;
    if (TryPress(claim->gameObject())) {
      ++giftsClaimed;
      return;
    }
  }
  // Anything else is closed as the back key closes it (the offline income is taken that way).
  engine.GetModule<platform::Input>().SimulateKeyDown(platform::Key::Escape);
  escapeHeld = true;
}

bool AutoplayBot::ShopInPopup() {
  PopupStaffManage* staffPopup = PopupStaffManage::Instance();
  PopupPlayerManage* keeperPopup = PopupPlayerManage::Instance();
  const bool staffOpen = staffPopup != nullptr && staffPopup->IsCountedOpen();
  const bool keeperOpen = !staffOpen && keeperPopup != nullptr && keeperPopup->IsCountedOpen();
  if (!staffOpen && !keeperOpen) return false;
  if (chore == Chore::Manage) managePopupSeen = true;
  // One press a second, as a thumb reads the rows between presses.
  const float now = platform::Time::unscaledTime();
  if (now - lastPopupClose < AutoplayPopupCloseSeconds) return true;
  lastPopupClose = now;

  // The buy buttons of the rows worth buying: hires for rooms that stand
  // (staff upgrades have their floor regions), or the keeper's upgrades.
  std::vector<const ShopButton*> rows;
  if (staffOpen) {
    for (const auto& ref : staffPopup->hireItems) {
      const StaffHireItem* item = ref.Get();
      const ShopButton* buy = item != nullptr ? item->shopButtonBuy.Get() : nullptr;
      if (buy != nullptr && buy->gameObject().activeInHierarchy() && AutoplayBotRoomIsOpen(item->staffSiteID))
        rows.push_back(buy);
    }
  } else {
    for (const auto& ref : keeperPopup->upgradeItems) {
      const UpgradeItem* item = ref.Get();
      const ShopButton* buy = item != nullptr ? item->shopButtonBuy.Get() : nullptr;
      if (buy != nullptr && buy->gameObject().activeInHierarchy()) rows.push_back(buy);
    }
  }
  // Cheapest first across the whole zone: a row dearer than an offer on the
  // floor waits until that offer is bought.
  const int money = GameplayManager::Instance()->Data().Money();
  int floorOffer = 0;
  for (const Spot& spot : spots) {
    if (spot.kind != Spot::Kind::Offer || !spot.region || !spot.region->gameObject().activeInHierarchy()) continue;
    const int price = OfferPrice(*spot.region);
    if (price > 0 && (floorOffer == 0 || price < floorOffer)) floorOffer = price;
  }
  const int kept = KeptForPrice(money);
  const ShopButton* cheapest = nullptr;
  const ShopButton* affordable = nullptr;
  for (const ShopButton* row : rows) {
    const int price = row->PriceInMoney();
    if (price <= 0) continue;
    if (cheapest == nullptr || price < cheapest->PriceInMoney()) cheapest = row;
    if (row->ButtonType() == ShopButton::ShopButtonType::BuyWithMoney && price <= money && money - price >= kept &&
        (floorOffer == 0 || price <= floorOffer) && (affordable == nullptr || price < affordable->PriceInMoney()))
      affordable = row;
  }
  if (affordable != nullptr && TryPressShopButton(*affordable)) {
    ++(staffOpen ? staffHired : popupUpgradesBought);
    return true;
  }
  (staffOpen ? staffPopupPrice : keeperPopupPrice) = cheapest != nullptr ? cheapest->PriceInMoney() : 0;
  const auto& closeButtons = staffOpen ? staffPopup->closeButtons : keeperPopup->closeButtons;
  for (const auto& ref : closeButtons) {
    const platform::ui::Button* close = ref.Get();
    if (close != nullptr && close->gameObject().activeInHierarchy() && TryPress(close->gameObject())) return true;
  }
  engine.GetModule<platform::Input>().SimulateKeyDown(platform::Key::Escape);
  escapeHeld = true;
  return true;
}

bool AutoplayBot::TryPressShopButton(const ShopButton& button) {
  for (const auto& ref : button.buttons) {
    const platform::ui::Button* press = ref.Get();
    if (press != nullptr && press->gameObject().activeInHierarchy() && TryPress(press->gameObject())) return true;
  }
  return false;
}

bool AutoplayBot::TryPress(const platform::GameObject& button) {
  // The UI finds a button by its path below a root canvas: try the path from
  // the scene root, then ever shorter tails of it.
  std::vector<std::string> names;
  for (const platform::Transform* t = &button.transform(); t != nullptr; t = t->parent())
    names.insert(names.begin(), t->gameObject().Name());
  platform::ui::UiSystem& ui = engine.GetModule<platform::ui::UiSystem>();
  for (size_t first = 0; first < names.size(); ++first) {
    std::string path;
    for (size_t i = first; i < names.size(); ++i) path += (i == first ? "" : "/") + names[i];
    if (ui.TryClick(path)) return true;
  }
  return false;
}

void AutoplayBot::LookAround() {
  GameplayManager* hub = GameplayManager::Instance();
  PlayerController* player = PlayerController::Current();
  lastLook = platform::Time::time();
  if (lookedZone != hub->ZoneID()) {
    // Another zone, other rooms and prices: look at its popups afresh.
    staffPopupPrice = -1;
    keeperPopupPrice = -1;
  }
  lookedZone = hub->ZoneID();
  spots.clear();

  const ItemContainer* pile = nullptr;
  if (ICheckoutSite* checkout = hub->CheckoutSite()) pile = checkout->MoneyItemContainer();
  const ItemContainer* trash = nullptr;
  if (ITrashBinSite* bin = hub->GetClosestTrashBinSite(player->Transform().position())) trash = bin->TrashContainer();
  const std::vector<IZooSite*> zoos = hub->AllZooSites();

  for (ItemContainerInteractRegion* region : platform::FindObjectsOfType<ItemContainerInteractRegion>()) {
    ItemContainer* container = region->ItemContainer();
    if (container == nullptr || !region->enabled()) continue;
    Spot spot;
    spot.region = region;
    spot.place = &region->transform();
    spot.container = container;
    spot.item = container->ItemType();
    if (container == pile) {
      spot.kind = Spot::Kind::Pile;
    } else if (container == trash) {
      spot.kind = Spot::Kind::Trash;
    } else {
      bool found = false;
      for (IZooSite* zoo : zoos) {
        if (container == zoo->FoodContainer()) {
          spot.kind = Spot::Kind::Trough;
          spot.item = zoo->FoodType();
          spot.animals = zoo->AnimalCount();
          spot.watchers = zoo->ObservingVisitorCount();
          found = true;
        } else if (container == zoo->PooContainer()) {
          found = true;  // poo is picked up where it lies (below)
          spot.region = nullptr;
        }
        if (found) break;
      }
      if (!found) {
        if (container->Type() == ContainerType::Source && AutoplayBotIsFood(spot.item)) {
          spot.kind = Spot::Kind::Source;
        } else if (container->Type() == ContainerType::Sink && AutoplayBotIsFood(spot.item)) {
          spot.kind = Spot::Kind::Machine;
        } else {
          continue;
        }
      }
    }
    if (spot.region) spots.push_back(spot);
  }
  // Cash machines with money on offer for nothing. The offers paid with an
  // advert are left alone (with adverts off they would pay at once), so a
  // run measures what the game itself pays.
  for (ATMRegion* atm : platform::FindObjectsOfType<ATMRegion>()) {
    ActionInteractRegion* region = atm->actionInteractRegion.Get();
    if (atm->State() != ATMRegion::OfferState::FreeOffer || region == nullptr ||
        !region->gameObject().activeInHierarchy())
      continue;
    Spot spot;
    spot.kind = Spot::Kind::Atm;
    spot.region = region;
    spot.place = &region->transform();
    spot.atm = atm;
    spots.push_back(spot);
  }
  // The gate to the next zone, once that zone is bought.
  for (GotoZoneRegion* gate : platform::FindObjectsOfType<GotoZoneRegion>()) {
    ActionInteractRegion* drive = gate->nextZoneActionInteractRegion.Get();
    if (gate->CurrentState() != GotoZoneRegion::State::Drivable || !gate->hasNextZooLink || drive == nullptr ||
        !drive->gameObject().activeInHierarchy() || static_cast<int>(gate->nextGameplayScene) <= hub->ZoneID())
      continue;
    Spot spot;
    spot.kind = Spot::Kind::Gate;
    spot.region = drive;
    spot.place = &drive->transform();
    spots.push_back(spot);
  }
  // Piers: the keeper fishes by standing on the pier's region.
  for (FishingSite* pier : platform::FindObjectsOfType<FishingSite>()) {
    if (!pier->IsRegistered() || !pier->interactRegion || pier->ItemContainer() == nullptr) continue;
    Spot spot;
    spot.kind = Spot::Kind::Pier;
    spot.region = pier->interactRegion.Get();
    spot.place = &pier->interactRegion->transform();
    spot.container = pier->ItemContainer();
    spot.item = pier->ItemType();
    spots.push_back(spot);
  }
  // Poo: the keeper walks over the oldest heap of each enclosure.
  for (IZooSite* zoo : zoos) {
    ItemContainer* poo = zoo->PooContainer();
    Item* heap = nullptr;
    if (poo == nullptr || !poo->GetItem(heap) || heap == nullptr) continue;
    Spot spot;
    spot.kind = Spot::Kind::Poo;
    spot.place = &heap->transform();
    spot.container = poo;
    spot.item = ItemType::Poo;
    spot.animals = zoo->AnimalCount();
    spot.watchers = zoo->ObservingVisitorCount();
    spots.push_back(spot);
  }
  // The extras on the floor: staff upgrades and field slots; they open nothing new.
  std::vector<const InteractRegion*> upgrades;
  for (UpgradeRegion* upgrade : platform::FindObjectsOfType<UpgradeRegion>()) {
    if (const UnlockInteractRegion* region = upgrade->unlockInteractRegion.Get()) upgrades.push_back(region);
  }
  for (SlotProductionSite* field : platform::FindObjectsOfType<SlotProductionSite>()) {
    if (platform::GameObject* slot = field->SlotUnlockRegion()) {
      if (const auto* region = slot->GetComponent<UnlockInteractRegion>()) upgrades.push_back(region);
    }
  }
  const auto addOffers = [this, &upgrades](const auto& regions) {
    for (auto* region : regions) {
      if (!region->enabled()) continue;
      Spot spot;
      spot.kind = Spot::Kind::Offer;
      spot.region = region;
      spot.place = &region->transform();
      spot.extra = std::find(upgrades.begin(), upgrades.end(), region) != upgrades.end();
      spots.push_back(spot);
    }
  };
  addOffers(platform::FindObjectsOfType<UnlockInteractRegion>());
  addOffers(platform::FindObjectsOfType<MoneyUnlockActionInteractRegion>());
  // The management popups' regions; what they sell the bot learns by opening them.
  for (OpenUIRegion* open : platform::FindObjectsOfType<OpenUIRegion>()) {
    ActionInteractRegion* region = open->actionInteractRegion.Get();
    if (!open->IsOpen() || region == nullptr || !region->gameObject().activeInHierarchy()) continue;
    Spot spot;
    spot.kind = Spot::Kind::Manage;
    spot.region = region;
    spot.place = &region->transform();
    spot.staffPopup = dynamic_cast<OpenStaffUIRegion*>(open) != nullptr;
    spots.push_back(spot);
  }
  if (const int rooms = AutoplayBotOpenStaffRooms(); rooms != staffRoomsSeen) {
    staffRoomsSeen = rooms;
    staffPopupPrice = -1;
  }
  const float now = lastLook;
  std::erase_if(avoided, [now](const Avoided& a) { return !a.place || a.until <= now; });
}

int AutoplayBot::OfferPrice(const InteractRegion& region) {
  if (auto* unlock = dynamic_cast<const UnlockInteractRegion*>(&region)) return unlock->PriceInMoney();
  if (auto* action = dynamic_cast<const MoneyUnlockActionInteractRegion*>(&region)) return action->PriceInMoney();
  return 0;
}

bool AutoplayBot::IsAvoided(const platform::Transform* place) const {
  return std::any_of(avoided.begin(), avoided.end(), [place](const Avoided& a) { return a.place.Get() == place; });
}

bool AutoplayBot::HandHolds(ItemType item) const {
  const ItemContainer* hand = PlayerController::Current()->HandContainer();
  return hand->ContainsItem(item);
}

bool AutoplayBot::HandHoldsOnly(ItemType item) const {
  const ItemContainer* hand = PlayerController::Current()->HandContainer();
  for (int i = 0; i < hand->Count(); ++i) {
    if (AutoplayBotHeldAt(*hand, i) != item) return false;
  }
  return true;
}

ItemType AutoplayBot::FoodInHand() const {
  const ItemContainer* hand = PlayerController::Current()->HandContainer();
  for (int i = 0; i < hand->Count(); ++i) {
    if (const ItemType held = AutoplayBotHeldAt(*hand, i); AutoplayBotIsFood(held)) return held;
  }
  return ItemType::Any;
}

int AutoplayBot::HandCount(ItemType item) const {
  const ItemContainer* hand = PlayerController::Current()->HandContainer();
  int count = 0;
  for (int i = 0; i < hand->Count(); ++i) {
    if (AutoplayBotHeldAt(*hand, i) == item) ++count;
  }
  return count;
}

int AutoplayBot::RoomFor(ItemType food) const {
  int room = 0;
  for (const Spot& spot : spots) {
    if (spot.item != food || !spot.container) continue;
    if ((spot.kind == Spot::Kind::Trough && spot.animals > 0) || spot.kind == Spot::Kind::Machine)
      room += std::max(0, spot.container->Capacity() - spot.container->Count());
  }
  return room;
}

const AutoplayBot::Spot* AutoplayBot::FindFirst(Spot::Kind kind) const {
  for (const Spot& spot : spots) {
    if (spot.kind == kind && spot.place && !IsAvoided(spot.place.Get())) return &spot;
  }
  return nullptr;
}

// The emptiest trough that takes `food` and has animals, watched ones first;
// else the emptiest machine that takes it.
const AutoplayBot::Spot* AutoplayBot::FindDeliveryFor(ItemType food) const {
  const Spot* best = nullptr;
  for (const Spot& spot : spots) {
    if (spot.kind != Spot::Kind::Trough || spot.item != food || spot.animals == 0 || !spot.container ||
        spot.container->IsFull() || IsAvoided(spot.place.Get()))
      continue;
    if (best == nullptr || spot.container->Count() < best->container->Count() ||
        (spot.container->Count() == best->container->Count() && spot.watchers > best->watchers))
      best = &spot;
  }
  if (best != nullptr) return best;
  for (const Spot& spot : spots) {
    if (spot.kind != Spot::Kind::Machine || spot.item != food || !spot.container || spot.container->IsFull() ||
        IsAvoided(spot.place.Get()))
      continue;
    if (best == nullptr || spot.container->Count() < best->container->Count()) best = &spot;
  }
  return best;
}

// A source of food some trough (or else some machine) is short of; the
// nearest when several give it.
const AutoplayBot::Spot* AutoplayBot::FindFetch() const {
  const Vector3 from = PlayerController::Current()->Transform().position();
  auto sourceOf = [&](ItemType item) -> const Spot* {
    const Spot* best = nullptr;
    float bestDistance = 0.0f;
    for (const Spot& spot : spots) {
      if (spot.kind != Spot::Kind::Source || spot.item != item || !spot.container || spot.container->IsEmpty() ||
          IsAvoided(spot.place.Get()))
        continue;
      const float distance = glm::distance(from, spot.place->position());
      if (best == nullptr || distance < bestDistance) {
        best = &spot;
        bestDistance = distance;
      }
    }
    if (best != nullptr) return best;
    // Nothing caught yet: a pier whose basket has room.
    for (const Spot& spot : spots) {
      if (spot.kind == Spot::Kind::Pier && spot.item == item && spot.container && !spot.container->IsFull() &&
          !IsAvoided(spot.place.Get()))
        return &spot;
    }
    return best;
  };
  // Troughs by how empty they are, watched ones first on a tie.
  std::vector<const Spot*> needs;
  for (const Spot& spot : spots) {
    if (spot.kind == Spot::Kind::Trough && spot.animals > 0 && spot.container && !spot.container->IsFull())
      needs.push_back(&spot);
  }
  std::stable_sort(needs.begin(), needs.end(), [](const Spot* a, const Spot* b) {
    if (a->container->Count() != b->container->Count()) return a->container->Count() < b->container->Count();
    return a->watchers > b->watchers;
  });
  for (const Spot* need : needs) {
    if (const Spot* source = sourceOf(need->item)) return source;
  }
  for (const Spot& spot : spots) {
    if (spot.kind == Spot::Kind::Machine && spot.container && !spot.container->IsFull()) {
      if (const Spot* source = sourceOf(spot.item)) return source;
    }
  }
  return nullptr;
}

bool AutoplayBot::IsOnSale(const Spot& spot) const {
  return (spot.kind == Spot::Kind::Offer || spot.kind == Spot::Kind::Manage) && spot.region &&
         spot.region->gameObject().activeInHierarchy() && !IsAvoided(spot.place.Get());
}

int AutoplayBot::KeptForPrice(int money) const {
  // The dearest site on sale is the one that opens the next level; the
  // cheaper ones left over from earlier levels wait as the extras do.
  int dearest = 0;
  for (const Spot& spot : spots) {
    if (spot.kind == Spot::Kind::Offer && !spot.extra && IsOnSale(spot))
      dearest = std::max(dearest, OfferPrice(*spot.region));
  }
  return dearest <= money ? dearest : 0;
}

// Cheapest first keeps the hires and upgrades coming, but alone it spends
// the wallet on each of them as it nears a dearer site's price, and that
// site waits until the last extra is sold: once the wallet covers a site,
// only what leaves enough for it is bought first.
const AutoplayBot::Spot* AutoplayBot::FindCheapestOffer(int money) const {
  const Spot* best = nullptr;
  int bestPrice = 0;
  const int kept = KeptForPrice(money);
  for (const Spot& spot : spots) {
    if (!IsOnSale(spot)) continue;
    int price = 0;
    if (spot.kind == Spot::Kind::Offer) {
      price = OfferPrice(*spot.region);
    } else {
      // A popup not looked into yet is worth a look, before anything dearer.
      const int known = ManagePrice(spot.staffPopup);
      price = known < 0 ? 1 : known;
    }
    if (price <= 0 || price > money) continue;
    const bool keptOne = spot.kind == Spot::Kind::Offer && !spot.extra && price == kept;
    if (!keptOne && money - price < kept) continue;
    if (best == nullptr || price < bestPrice) {
      best = &spot;
      bestPrice = price;
    }
  }
  return best;
}

bool AutoplayBot::GiveWayToOffer() {
  const bool empty = chore == Chore::Wait || chore == Chore::CollectPoo || chore == Chore::Fish ||
                     (chore == Chore::Fetch && arrivedAt < 0.0f);
  // Once a look round: the spots are as fresh as the decision needs.
  if (!empty || lastLook != platform::Time::time()) return false;
  if (FoodInHand() != ItemType::Any || HandHolds(ItemType::Poo)) return false;
  const Spot* offer = FindCheapestOffer(GameplayManager::Instance()->Data().Money());
  if (offer == nullptr || offer->kind != Spot::Kind::Offer || offer->extra) return false;
  Finish(true);
  return true;
}

void AutoplayBot::ChooseChore() {
  GameplayManager* hub = GameplayManager::Instance();
  const ItemContainer* hand = PlayerController::Current()->HandContainer();
  const int money = hub->Data().Money();
  const Spot* pile = FindFirst(Spot::Kind::Pile);
  const int pileCount = pile != nullptr && pile->container ? pile->container->Count() : 0;

  const ItemType food = FoodInHand();
  if (food != ItemType::Any) {
    if (const Spot* delivery = FindDeliveryFor(food)) return Begin(Chore::Deliver, *delivery);
    // Nothing here eats it at all: it only blocks the hands.
    const bool eaten = std::any_of(spots.begin(), spots.end(), [food](const Spot& s) {
      return (s.kind == Spot::Kind::Trough || s.kind == Spot::Kind::Machine) && s.item == food;
    });
    // Full hands of food nobody can take now keep the poo in: away with it.
    const bool pooWaiting = std::any_of(spots.begin(), spots.end(), [](const Spot& s) {
      return s.kind == Spot::Kind::Poo && s.container && !s.container->IsEmpty();
    });
    if (!eaten || (hand->IsFull() && pooWaiting)) {
      if (const Spot* trash = FindFirst(Spot::Kind::Trash)) return Begin(Chore::Discard, *trash);
    }
  }
  if (HandHolds(ItemType::Poo)) {
    if (const Spot* trash = FindFirst(Spot::Kind::Trash)) return Begin(Chore::Discard, *trash);
  }
  if (const Spot* gate = FindFirst(Spot::Kind::Gate)) return Begin(Chore::Travel, *gate);
  if (const Spot* atm = FindFirst(Spot::Kind::Atm)) return Begin(Chore::Claim, *atm);
  if (const Spot* offer = FindCheapestOffer(money))
    return Begin(offer->kind == Spot::Kind::Manage ? Chore::Manage : Chore::Buy, *offer);
  if (pileCount >= AutoplaySweepPileCount) return Begin(Chore::Sweep, *pile);
  if (!hand->IsFull()) {
    const Spot* dirtiest = nullptr;
    for (const Spot& spot : spots) {
      if (spot.kind != Spot::Kind::Poo || !spot.container || spot.container->IsEmpty() || IsAvoided(spot.place.Get()))
        continue;
      if (dirtiest == nullptr || spot.container->Count() > dirtiest->container->Count()) dirtiest = &spot;
    }
    if (dirtiest != nullptr) {
      pooAtStart = dirtiest->container->Count();
      return Begin(Chore::CollectPoo, *dirtiest);
    }
  }
  if (!hand->IsFull() && !HandHolds(ItemType::Poo)) {
    if (const Spot* source = FindFetch()) {
      fetchUpTo = std::min(hand->Capacity(), HandCount(source->item) + RoomFor(source->item));
      return Begin(source->kind == Spot::Kind::Pier ? Chore::Fish : Chore::Fetch, *source);
    }
  }
  if (pileCount > 0) return Begin(Chore::Sweep, *pile);
  // Nothing to do: wait by the pile, where the next money lands.
  Spot rest;
  if (pile != nullptr) rest = *pile;
  Begin(Chore::Wait, rest);
}

bool AutoplayBot::ChoreDone(const Spot& spot) const {
  const float now = platform::Time::time();
  const float stood = now - arrivedAt;
  const ItemContainer* hand = PlayerController::Current()->HandContainer();
  const ItemContainer* container = spot.container.Get();
  switch (chore) {
    case Chore::Sweep:
      return container == nullptr || container->IsEmpty() || stood > 4.0f;
    case Chore::Fetch:
      return container == nullptr || hand->IsFull() || HandCount(spot.item) >= fetchUpTo ||
             (container->IsEmpty() && stood > 0.8f) || stood > 8.0f;
    case Chore::Fish:
      // Fish until the basket holds a handful; moving off ends the fishing.
      return container == nullptr || container->Count() >= std::min(container->Capacity(), fetchUpTo) || stood > 20.0f;
    case Chore::Deliver:
      return container == nullptr || !HandHolds(spot.item) || container->IsFull() || stood > 6.0f;
    case Chore::CollectPoo:
      return container == nullptr || container->Count() < pooAtStart || hand->IsFull() || stood > 2.0f;
    case Chore::Discard:
      return hand->IsEmpty() || stood > 5.0f;
    case Chore::Buy: {
      const int money = GameplayManager::Instance()->Data().Money();
      // Paid, or nothing more to pay with.
      return stood > 15.0f || (money <= 0 && stood > 2.0f) || !spot.region ||
             (OfferPrice(*spot.region) == priceAtArrival && stood > 5.0f);
    }
    case Chore::Claim: {
      // Claimed once the machine leaves its offer; the banknotes fly to the keeper meanwhile.
      const ATMRegion* atm = spot.atm.Get();
      return atm == nullptr || atm->State() != ATMRegion::OfferState::FreeOffer || stood > 6.0f;
    }
    case Chore::Travel:
      // The car leaves and the next zone loads; this zone's gate goes with it.
      return stood > 15.0f;
    case Chore::Wait:
      return stood > 1.0f;
    case Chore::Manage:
      // The popup opened (and was shopped in and closed), or the hold never completed.
      return managePopupSeen || stood > 5.0f;
    case Chore::None:
      return true;
  }
  return true;
}

void AutoplayBot::Begin(Chore next, const Spot& spot) {
  chore = next;
  target = spot;
  choreStarted = platform::Time::time();
  arrivedAt = -1.0f;
  managePopupSeen = false;
  stepOffs = 0;
  route.Reset();
}

void AutoplayBot::Finish(bool gaveUp) {
  if (!gaveUp && chore != Chore::Wait && chore != Chore::None) ++choresDone;
  chore = Chore::None;
  target = Spot();
  arrivedAt = -1.0f;
  route.Reset();
  stick.LetGo();
}
