/*
 * Steals one animal from a zoo site and tries to give it back unless the thief escapes. Initialize
 * has to name the site before Begin looks for a visiting slot there; TakeLoot then removes the
 * animal and puts a crate in the thief's hands. The flags stolen and returned tie the endings
 * together: a catch, an unload, a quit and destruction can each give the animal back, and the
 * first to try shuts out the rest.
 */
#include "agents/thief/AnimalThiefController.h"

#include "agents/IThiefCatcher.h"
#include "core/GameplayManager.h"
#include "core/IZooSite.h"
#include "data/AnimalConfigGroup.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/nav/NavMeshAgent.h"
#include "util/UniqueGuidRef.h"

namespace Tamberlin {

void AnimalThiefController::Describe(platform::Fields<AnimalThiefController>& f) {
  f.Base<ThiefController>().Add("poofFX", &AnimalThiefController::poofFX);
}

IZooSite* AnimalThiefController::TargetZooSite() const { return zooSite.Get(); }

void AnimalThiefController::Initialize(IZooSite& site) {
  zooSite = platform::InterfaceRef<IZooSite>(site);
  // Kept as a plain number, so the animal can still be restored by id once the site object is
  // gone.
  zooSiteID = site.ZooSiteID().Value.Value();
}

bool AnimalThiefController::Begin() {
  IZooSite* site = zooSite.Get();
  platform::Ref<platform::Transform> slot;
  if (site == nullptr || !site->GetThiefVisitSlot(slot) || slot.Get() == nullptr) return false;
  if (platform::NavMeshAgent* navAgent = agent.Get()) navAgent->Warp(slot->position());
  transform().SetPosition(slot->position());
  transform().SetRotation(slot->rotation());
  // Comes last because the theft routine aims the camera from the thief's position before its
  // first wait.
  StartTheft();
  return true;
}

bool AnimalThiefController::TakeLoot() {
  IZooSite* site = zooSite.Get();
  AnimalConfig removed;
  if (site == nullptr || !site->RemoveAnimal(removed)) return false;
  // Set as soon as the site has lost the animal, so a missing crate prefab still leaves a theft to
  // undo.
  stolen = true;
  if (platform::GameObject* fx = poofFX.Get()) fx->SetActive(true);
  ItemContainer* hands = itemContainer.Get();
  if (hands != nullptr && removed.AnimalAsItemPrefab) {
    const platform::Transform& at = hands->transform();
    platform::GameObject* crate = platform::Instantiate(removed.AnimalAsItemPrefab, at.position(), at.rotation());
    if (Item* item = crate != nullptr ? crate->GetComponent<Item>() : nullptr) {
      item->Initialize(false);
      hands->AddItem(item, ItemMoveOption::Default);
    }
  }
  return true;
}

platform::Routine AnimalThiefController::CaughtRoutine(platform::InterfaceRef<IThiefCatcher> /*catcher*/) {
  PlayAnimation(AnimationType::Fall);
  co_await platform::Wait(FallWait);
  Item* crate = nullptr;
  if (ItemContainer* hands = itemContainer.Get(); hands != nullptr && hands->RemoveItem(crate) && crate != nullptr) {
    const platform::Vector3 at = crate->transform().position();
    // The crate may be destroyed during the wait, so it is held by Ref and looked up again
    // afterwards.
    const platform::Ref<Item> dropped(crate);
    crate->MoveToFixed({at.x, 0.0f, at.z}, crate->transform().rotation(),
                       ItemMoveOption{.Duration = CrateDropFlight, .Delay = 0.0f, .Jump = true});
    co_await platform::Wait(CrateDropWait);
    if (Item* item = dropped.Get()) item->DestroyItem(false);
  }
  ReturnAnimal();
  platform::Destroy(gameObject());
}

void AnimalThiefController::ReturnAnimal() {
  if (!stolen || returned) return;
  // Set before any attempt, so the OnDestroy that follows a catch does not give the animal back
  // twice.
  returned = true;
  IZooSite* site = zooSite.Get();
  GameplayManager* hub = Hub();
  const bool closing = hub == nullptr || hub->IsDestroying();
  auto* siteObject = dynamic_cast<platform::Component*>(site);
  if (!closing && site != nullptr && siteObject != nullptr && !siteObject->IsDestroying()) {
    // A refusal here falls through to the hub, which is asked to restore by id.
    if (site->ReAddAnimal()) return;
  }
  if (hub != nullptr) hub->TryRestoreStolenAnimal(zooSiteID);
}

// Skips the site and goes by id through the hub.
void AnimalThiefController::GiveBackBeforeUnload() {
  if (!stolen || returned) return;
  returned = true;
  if (GameplayManager* hub = Hub()) hub->TryRestoreStolenAnimal(zooSiteID);
}

// Marking the animal as returned makes the ReturnAnimal call in OnDestroy do nothing.
void AnimalThiefController::OnEscaped() {
  // Gone for good: nothing to give back.
  returned = true;
}

void AnimalThiefController::OnApplicationQuit() { GiveBackBeforeUnload(); }

void AnimalThiefController::OnDestroy() {
  ReturnAnimal();
  ThiefController::OnDestroy();
}

}  // namespace Tamberlin
