#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/AutoplayRoute.h"
#include "app/StickSteering.h"
#include "data/ItemType.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class ATMRegion;
class InteractRegion;
class OpenUIRegion;
class ShopButton;
namespace platform {
class GameObject;
class Transform;
}  // namespace platform
class ItemContainer;
class ItemContainerInteractRegion;

// Plays the loaded zone as a user would, through one more joystick: it sweeps
// the checkout pile, carries food from the sources to the emptiest trough that
// visitors watch (and raw food to the machines), fishes from a pier when
// fish is wanted and none is caught, takes poo to the trash bin
// and buys the cheapest offer on the floor it can afford; money a cash
// machine offers for nothing it takes first, and once the next zone is
// bought it drives there. It reads only what a
// player sees (containers, prices, the wallet) and decides again after every
// chore, so a game that changes under it (a site opening, a zone loading) is
// simply played on. Its choices depend only on the game and its seed, so a
// headless run with the same seed plays the same game.
class AutoplayBot {
 public:
  enum class Chore { None, Sweep, Fetch, Fish, Deliver, CollectPoo, Discard, Buy, Claim, Travel, Wait, Manage };

  // Starts playing on `engine` from its next frame; stops when destroyed.
  AutoplayBot(platform::Engine& engine, uint32_t seed);
  ~AutoplayBot();
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  Chore CurrentChore() const { return chore; }
  static const char* ChoreName(Chore chore);
  // Game seconds the bot had nothing to do (no chore, waiting for money or
  // food), and seconds it played a zone at all.
  double IdleSeconds() const { return idleSeconds; }
  double PlayedSeconds() const { return playedSeconds; }
  // Chores finished, and offers bought, since the start.
  int ChoresDone() const { return choresDone; }
  int OffersBought() const { return offersBought; }
  int GiftsClaimed() const { return giftsClaimed; }
  int CashClaimed() const { return cashClaimed; }
  int Trips() const { return trips; }
  int ThievesChased() const { return thievesChased; }
  // Staff hired and keeper upgrades bought through the management popups.
  int StaffHired() const { return staffHired; }
  int PopupUpgradesBought() const { return popupUpgradesBought; }
  const StickSteering& Stick() const { return stick; }
  // What the bot saw on its last look around, one region per line (kind,
  // item, fill, place), for logs and failing tests.
  std::string SpotsSummary() const;
  // Where the current chore takes the keeper; false when it has no spot.
  bool TargetPosition(platform::Vector3& position) const;

 private:
  // A floor region as the bot sorts it on its last look around.
  struct Spot {
    enum class Kind { Pile, Trash, Trough, Poo, Source, Machine, Offer, Pier, Atm, Gate, Manage };
    Kind kind = Kind::Source;
    platform::Ref<InteractRegion> region;      // none for poo, which is picked up where it lies
    platform::Ref<platform::Transform> place;  // where the keeper goes
    platform::Ref<ItemContainer> container;    // none for offers
    ::ItemType item = ::ItemType::Any;         // what a trough or machine takes, or a source gives
    int animals = 0;                           // troughs: the enclosure's animals
    int watchers = 0;                          // troughs: visitors watching the enclosure
    platform::Ref<ATMRegion> atm;              // cash machines
    bool staffPopup = false;                   // management regions: the staff popup, else the keeper's
    bool extra = false;                        // offers: an upgrade, not something that opens
  };

  void Think();
  void LookAround();
  void ChooseChore();
  bool ChoreDone(const Spot& spot) const;
  void Begin(Chore next, const Spot& spot);
  void Finish(bool gaveUp);
  // A delivery or fetch that moved nothing: the exchange stopped while the
  // keeper stood in the region (the trough was full when it came), and only
  // walking out and in again starts it anew.
  bool MovedNothing() const;
  void StepOff(float now);
  bool ChaseThief(const platform::Vector3& from, float now);
  void ClosePopups();
  // In an open management popup: buys the cheapest row it can pay for, or
  // notes the cheapest price it saw and closes the popup. False when no
  // management popup is open.
  bool ShopInPopup();
  bool TryPress(const platform::GameObject& button);
  bool TryPressShopButton(const ShopButton& button);
  // What the bot last saw in a popup: the cheapest row to buy, 0 when it
  // offered nothing, -1 when not looked at yet.
  int ManagePrice(bool staffPopup) const { return staffPopup ? staffPopupPrice : keeperPopupPrice; }

  bool HandHolds(::ItemType item) const;
  bool HandHoldsOnly(::ItemType item) const;
  ::ItemType FoodInHand() const;
  const Spot* FindDeliveryFor(::ItemType food) const;
  const Spot* FindFetch() const;
  // Room left in every trough with animals and every machine that takes `food`.
  int RoomFor(::ItemType food) const;
  int HandCount(::ItemType item) const;
  // The cheapest offer the wallet covers that leaves it covering the
  // dearest offer on sale which opens something (a site, an animal, land, a
  // zone), once the wallet covers that: upgrades, hires and cheaper sites
  // come first only while they leave enough for it.
  const Spot* FindCheapestOffer(int money) const;
  // The price of that dearest opening offer when the wallet covers it; else 0.
  int KeptForPrice(int money) const;
  bool IsOnSale(const Spot& spot) const;
  // A chore that carries nothing yet gives way to an offer the wallet has
  // come to cover; a delivery or a discard is finished first.
  bool GiveWayToOffer();
  const Spot* FindFirst(Spot::Kind kind) const;
  bool IsAvoided(const platform::Transform* place) const;
  static int OfferPrice(const InteractRegion& region);

  platform::Engine& engine;
  platform::Engine::HookId hook = 0;
  StickSteering stick;
  AutoplayRoute route;
  AutoplayRoute chaseRoute;  // its own, so a chase leaves the chore's route as it was
  bool chasing = false;
  int thievesChased = 0;
  std::mt19937 random;

  std::vector<Spot> spots;
  float lastLook = -1000.0f;
  int lookedZone = -1;

  Chore chore = Chore::None;
  Spot target;
  float choreStarted = 0.0f;
  float arrivedAt = -1.0f;
  int priceAtArrival = 0;
  int handAtArrival = 0;  // what the hands held on arrival: a delivery or fetch that moved nothing stepped off
  int fetchUpTo = 0;
  int pooAtStart = 0;  // a poo pickup ends once the enclosure has less than this
  bool managePopupSeen = false;  // the chore's popup has opened
  int stepOffs = 0;              // steps off an offer that took nothing
  int staffPopupPrice = -1;
  int keeperPopupPrice = -1;
  int staffRoomsSeen = -1;  // staff rooms open at the last look: a new one has new hires
  int staffHired = 0;
  int popupUpgradesBought = 0;

  struct Avoided {
    platform::Ref<platform::Transform> place;
    float until = 0.0f;
  };
  std::vector<Avoided> avoided;

  // A short random push off whatever the keeper is stuck on.
  float nudgeUntil = -1.0f;
  platform::Vector2 nudge{0.0f};

  float lastPopupClose = -1000.0f;
  bool escapeHeld = false;
  bool thumbDown = false;
  double idleSeconds = 0.0;
  double playedSeconds = 0.0;
  int choresDone = 0;
  int offersBought = 0;
  int giftsClaimed = 0;
  int cashClaimed = 0;
  int trips = 0;
};
