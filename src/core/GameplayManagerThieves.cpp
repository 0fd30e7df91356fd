// The zone hub's side of the thieves and the cash machine.

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/GameplayManager.h"
#include "core/IAnimalThief.h"
#include "core/ICheckoutSite.h"
#include "core/IFocusGuide.h"
#include "core/IPlayer.h"
#include "core/IZooSite.h"
#include "data/SiteConfig.h"
#include "data/SiteConfigGroup.h"
#include "data/SiteStateData.h"
#include "data/AgentTypes.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/ProgressUnlockConfig.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/Prefab.h"
#include "util/RandomUtils.h"
#include "util/UniqueGuidRef.h"

namespace {
// How often a waiting thief schedule looks again while the camera is busy.
constexpr float GameplayManagerThievesFocusRecheck = 5.0f;
}  // namespace

// Adds up a weight for each zoo site, turns it into a lump and scales that by the zone's
// multiplier. With weights 1.0 and 1.5, an extra of 10, a base of 100 and a multiplier of 2, the
// lump is 2.5 * 10 + 100 = 125 and the result 250.
int GameplayManager::CalculateATMMoneyAmount() const {
  if (data == nullptr || config == nullptr) return 0;
  // The tutorial's lump is the same in every zone.
  if (!data->TutorialFinished) return config->ATMTutorialRewardAmount;
  float weight = 0.0f;
  for (const IZooSite* site : AllZooSites()) {
    const ZooSiteConfig* siteConfig = config->Site.GetZooSiteConfig(site->ZooSiteID().Value.Value());
    // A site without a config still counts, with a neutral weight of 1.
    weight += siteConfig != nullptr ? siteConfig->VisitRewardMultiplier : 1.0f;
  }
  const ZoneConfig* zone = CurrentZoneConfig();
  const int multiplier = zone != nullptr ? zone->IncomeMultipler : 1;
  // The fraction is cut before the multiplier applies: a lump of 112.5 becomes 112 and doubles to
  // 224, not 225.
  const int lump = static_cast<int>(weight * static_cast<float>(config->ATMZooCountExtraRewardAmount) +
                                    static_cast<float>(config->ATMBaseRewardAmount));
  return multiplier * lump;
}

// A missing canvas counts as on, in line with ToggleJoystickInput, which cannot switch anything
// off without one.
bool GameplayManager::IsJoystickInputOn() const {
  const platform::GameObject* canvas = joyStickCanvas.Get();
  return canvas == nullptr || canvas->activeSelf();
}

// Covers both a gate that is already open, which starts the schedule at once, and one that opens
// later, which starts it through the subscription. The check on the running coroutine keeps a
// repeated gate event from starting a second schedule.
void GameplayManager::StartThiefSchedule() {
  const auto start = [this](ProgressGate gate) {
    if (gate != ProgressGate::Thief || runningThiefSpawnScheduleCoroutine) return;
    runningThiefSpawnScheduleCoroutine = StartRoutine(ThiefSpawnScheduleCoroutine());
  };
  if (IsProgressGateOpen(ProgressGate::Thief)) start(ProgressGate::Thief);
  gateOpened.Observe().Subscribe(start).AddTo(*this);
}

// The wait comes first, so no thief appears the moment the gate opens. An attempt that sends
// nobody still costs a full random wait, while a busy camera only delays the attempt by the short
// recheck.
platform::Routine GameplayManager::ThiefSpawnScheduleCoroutine() {
  co_await platform::Wait(RandomUtils::RandomValueVector2MinMax(config->ThiefSpawnDurationMinMax));
  while (true) {
    const IFocusGuide* guide = IFocusGuide::Current();
    if (guide != nullptr && guide->HasActiveFocusSession()) {
      co_await platform::Wait(GameplayManagerThievesFocusRecheck);
      continue;
    }
    TrySpawnThief();
    co_await platform::Wait(RandomUtils::RandomValueVector2MinMax(config->ThiefSpawnDurationMinMax));
  }
}

// Returns true only when a thief was created. The random order decides the kind only when both are
// possible; otherwise the loop falls through to the other kind.
bool GameplayManager::TrySpawnThief() {
  const IPlayer* zonePlayer = player.Get();
  if (zonePlayer != nullptr && zonePlayer->IsInThiefMode()) return false;
  if (IsPopupShowing) return false;
  // One thief at a time, its introduction included (thief mode starts only
  // when it runs).
  if (currentActiveThief.Get() != nullptr) return false;

  std::array<ThiefType, 2> order{ThiefType::Money, ThiefType::Animal};
  // Fisher–Yates on the pair, with the shared generator.
  if (platform::Random::Range(0, 2) == 1) std::swap(order[0], order[1]);
  for (const ThiefType type : order) {
    if (type == ThiefType::Money) {
      ICheckoutSite* checkout = CheckoutSite();
      ItemContainer* pile = checkout != nullptr ? checkout->MoneyItemContainer() : nullptr;
      if (pile == nullptr || pile->Count() < 1 || !moneyThiefPrefab) continue;
      platform::GameObject* thief = platform::Instantiate(moneyThiefPrefab);
      if (thief == nullptr) continue;
      currentActiveThief = platform::Ref<platform::GameObject>(thief);
      return true;
    }
    IZooSite* target = FindZooSiteForTheft();
    if (target == nullptr || !animalThiefPrefab) continue;
    platform::GameObject* thief = platform::Instantiate(animalThiefPrefab);
    if (thief == nullptr) continue;
    // The thief gets its target pen before it is recorded as the active one.
    if (IAnimalThief* animalThief = thief->GetComponent<IAnimalThief>()) animalThief->Initialize(*target);
    currentActiveThief = platform::Ref<platform::GameObject>(thief);
    return true;
  }
  return false;
}

// Runs separately from the spawn: TrySpawnThief only records the thief, and security staff and the
// player's thief mode are set off here.
void GameplayManager::OnThiefAppear() {
  securityStaffNeededSubject.OnNext();
  if (IPlayer* zonePlayer = player.Get()) zonePlayer->ToggleThiefMode(true);
}

void GameplayManager::OnThiefDestroyed() {
  // Clearing the reference lets TrySpawnThief send the next thief.
  currentActiveThief.Reset();
  if (IPlayer* zonePlayer = player.Get()) zonePlayer->ToggleThiefMode(false);
}

platform::GameObject* GameplayManager::CurrentActiveThief() const {
  platform::GameObject* thief = currentActiveThief.Get();
  // The reference can still yield an object already marked destroyed, which callers get as null.
  return thief != nullptr && !thief->IsDestroyed() ? thief : nullptr;
}

// Falls back in steps: a random point of the thief's type, then the gate, then the origin when
// there is no gate either. A type beyond the table's end is treated like one without points.
platform::Vector3 GameplayManager::GetRandomThiefEscapePoint(ThiefType thiefType) const {
  const auto index = static_cast<size_t>(thiefType);
  if (index < thiefEscapePointsByType.size()) {
    const std::vector<platform::Vector3>& points = thiefEscapePointsByType[index].EscapePoints;
    if (!points.empty()) return points[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(points.size())))];
  }
  // A zone without escape points: out through the visitors' gate.
  if (const platform::Transform* gate = gatePoint.Get()) return gate->position();
  return platform::Vector3{0.0f};
}

IZooSite* GameplayManager::FindZooSiteForTheft() const {
  // The pens with animals, the fullest first (in registration order among
  // equals), one drawn at random. Ranked in place rather than gathered and
  // sorted: the schedule asks this every time it sends a thief.
  int count = 0;
  // Holds the last pen counted, so it is the only one just when count is 1.
  IZooSite* only = nullptr;
  for (const auto& ref : zooSites) {
    IZooSite* site = ref.Get();
    if (site == nullptr || site->AnimalCount() <= 0) continue;
    ++count;
    only = site;
  }
  if (count == 0) return nullptr;
  // A zone's only animal is never taken.
  if (count == 1 && only->AnimalCount() < 2) return nullptr;
  // Draws a rank, not a list index; the loop below works out each pen's rank and returns the one
  // that matches.
  const int drawn = platform::Random::Range(0, count);
  for (size_t i = 0; i < zooSites.size(); ++i) {
    IZooSite* site = zooSites[i].Get();
    if (site == nullptr || site->AnimalCount() <= 0) continue;
    int rank = 0;
    for (size_t j = 0; j < zooSites.size(); ++j) {
      const IZooSite* other = zooSites[j].Get();
      if (other == nullptr || other->AnimalCount() <= 0 || j == i) continue;
      // Equal counts are split by registration order, so the ranks run from 0 to count - 1 without
      // repeats. Pens with 3, 5 and 3 animals get ranks 1, 0 and 2, and a draw of 1 picks the
      // first.
      if (other->AnimalCount() > site->AnimalCount() || (other->AnimalCount() == site->AnimalCount() && j < i)) ++rank;
    }
    if (rank == drawn) return site;
  }
  return nullptr;
}

// Works on the saved record, not on a site in the scene. It returns false and changes nothing when
// the pen has no record or is already at its configured maximum.
bool GameplayManager::TryRestoreStolenAnimal(int zooSiteID) {
  if (data == nullptr) return false;
  const auto found = data->zooSiteDataLookup.find(zooSiteID);
  if (found == data->zooSiteDataLookup.end() || !found->second) return false;
  const ZooSiteConfig* siteConfig = config->Site.GetZooSiteConfig(zooSiteID);
  if (siteConfig != nullptr && found->second->AnimalCount >= siteConfig->MaxAnimalCount) return false;
  ++found->second->AnimalCount;
  // Must follow the increment, because the new count selects which animal's unlock entry is read,
  // and precede SaveData so that a raised level is saved too.
  RaiseProgressForReturnedAnimal(zooSiteID, found->second->AnimalCount);
  SaveData();
  return true;
}

void GameplayManager::RaiseProgressForReturnedAnimal(int zooSiteID, int animalCount) {
  // Bought again while it was away, the pen now holds the animal after that
  // one: the level that animal's offer would have raised must not be lost.
  const ZooSiteConfig* siteConfig = config != nullptr ? config->Site.GetZooSiteConfig(zooSiteID) : nullptr;
  if (siteConfig == nullptr || data == nullptr || animalCount < 1) return;
  // The count is one-based and the list zero-based: the third animal reads entry 2.
  const size_t index = static_cast<size_t>(animalCount - 1);
  if (index >= siteConfig->AnimalProgressUnlockIDs.size()) return;
  const ProgressUnlockInfo info =
      config->ProgressUnlockConfig.GetProgressUnlockInfo(siteConfig->AnimalProgressUnlockIDs[index].Value.Value());
  // With a required level of 7, a saved level of 7 or more asks for level 8, while a saved level
  // of 6 leaves progress alone.
  if (info.CanUpdateProgress && data->UnlockProgressLevel >= info.RequiredProgressLevel)
    data->UpdateUnlockProgress(info.RequiredProgressLevel + 1);
}

// Does nothing without an active thief or when that thief has no IAnimalThief component. The
// reference is not cleared here; OnThiefDestroyed does that.
void GameplayManager::ReturnActiveThiefLoot() {
  platform::GameObject* thief = currentActiveThief.Get();
  if (thief == nullptr) return;
  if (IAnimalThief* animalThief = thief->GetComponent<IAnimalThief>()) animalThief->GiveBackBeforeUnload();
}
