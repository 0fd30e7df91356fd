/*
 * Runs an enclosure: it spawns the saved animals, adds and removes them during play, and hands out
 * places to visitors and eating animals. Initialize prepares the trough and the poo container
 * first, then spawns, then evaluates the pen; methods that change the animals write the count to
 * the record, save and evaluate again. Places are tracked in bit sets and counters, and a
 * reservation returns a handle whose release gives the place back. Authored lists may be shorter
 * than the configured limits, so the code works with the Effective... values, which are clamped to
 * both.
 */
#include "sites/ZooSite.h"

#include <algorithm>
#include <utility>
#include <cctype>
#include <functional>

#include "agents/ThoughtBubbleController.h"
#include "agents/VisibilityChecker.h"
#include "agents/animal/AnimalController.h"
#include "core/AudioAssistant.h"
#include "core/GameplayManager.h"
#include "core/IMapMarkerEntity.h"
#include "core/ZooSiteInfo.h"
#include "data/ItemCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SmallBlockPool.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "player/ActionInteractRegion.h"
#include "sites/LockModel.h"

using Tamberlin::Animal::AnimalController;
using Tamberlin::Animal::AnimalStateType;

namespace {

// The enclosure's name in capitals for its map marker, the same in every locale.
std::string ZooSiteMarkerLabel(std::string name) {
  for (char& c : name) {
    // Changes plain a to z and leaves other bytes alone, so the bytes of an accented UTF-8 letter
    // survive: "Café" becomes "CAFé".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

// A reservation or registration: runs its release once, when the last handle
// goes or it is disposed. Nodes come from the small-block pool: visitors and
// animals take and give them back all day.
class ZooSiteReleaseNode final : public platform::rx::DisposableNode {
 public:
  explicit ZooSiteReleaseNode(std::function<void()> release) : release(std::move(release)) {}

 protected:
  void OnDispose() override {
    // The function is moved out before it runs, so a release that leads back here finds nothing
    // left to call.
    if (release) std::exchange(release, {})();
  }

 private:
  std::function<void()> release;
};

platform::rx::Disposable ZooSiteReleaseHandle(std::function<void()> release) {
  return platform::rx::Disposable(platform::MakePooledShared<ZooSiteReleaseNode>(std::move(release)));
}

}  // namespace

void ZooSite::AnimalSiteConfigEntry::Describe(platform::Fields<AnimalSiteConfigEntry>& f) {
  f.Add("EatPoint", &AnimalSiteConfigEntry::EatPoint)
      .Add("FoodEatPoint", &AnimalSiteConfigEntry::FoodEatPoint)
      .Add("CagePoint", &AnimalSiteConfigEntry::CagePoint)
      .Add("IdlePoints", &AnimalSiteConfigEntry::IdlePoints);
}

void ZooSite::Describe(platform::Fields<ZooSite>& f) {
  f.Base<Site>()
      .Add("animalType", &ZooSite::animalType)
      .Add("foodContainer", &ZooSite::foodContainer)
      .Add("pooContainer", &ZooSite::pooContainer)
      .Add("foodContainerSlotLocks", &ZooSite::foodContainerSlotLocks)
      .Add("animalSpawnPoint", &ZooSite::animalSpawnPoint)
      .Add("animalUnlockFXSpawnPoint", &ZooSite::animalUnlockFXSpawnPoint)
      .Add("unlockInteractRegionPoint", &ZooSite::unlockInteractRegionPoint)
      .Add("visitPoints", &ZooSite::visitPoints)
      .Add("foodLoadPoint", &ZooSite::foodLoadPoint)
      .Add("pooCollectPoint", &ZooSite::pooCollectPoint)
      .Add("animalSiteConfigs", &ZooSite::animalSiteConfigs)
      .Add("unlockInteractRegionPrefab", &ZooSite::unlockInteractRegionPrefab)
      .Add("unlockWithAdsInteractRegionPrefab", &ZooSite::unlockWithAdsInteractRegionPrefab)
      .Add("foodContainerSlotUnlockInteractRegion", &ZooSite::foodContainerSlotUnlockInteractRegion)
      .Add("cageThoughtBubbleController", &ZooSite::cageThoughtBubbleController)
      .Add("visibilityChecker", &ZooSite::visibilityChecker);
}

ZooSite::ZooSite() = default;
ZooSite::~ZooSite() = default;

void ZooSite::InitializeConfigAndData() {
  GameplayManager* hub = Hub();
  if (hub == nullptr) return;
  auto record = hub->Data().LoadZooSiteStateData(identifier, true);
  zooSiteConfig = record.config;
  stateData = record.state;
  if (zooSiteConfig == nullptr) {
    platform::Log::Error("the enclosure '" + gameObject().Name() + "' (site " +
                         std::to_string(identifier.Value.Value()) + ") has no entry in Site.zooSiteConfigs");
    return;
  }
  // The record overrules the type authored on the template, which stands only when there is no
  // record.
  animalType = zooSiteConfig->AnimalType;
  // The order of this list matters: AnimalConfigAt uses an animal's place in the pen as the index
  // into it.
  animalConfigs = hub->Config().Animal.GetItems(animalType);
}

void ZooSite::PreInitialize() {
  if (platform::Transform* point = unlockInteractRegionPoint.Get()) {
    // Walks from the last child down, so the remaining indices stay valid if a destroyed child
    // leaves the list at once.
    for (int i = point->childCount() - 1; i >= 0; --i) platform::Destroy(point->GetChild(i).gameObject());
  }
  for (const auto& lock : foodContainerSlotLocks) {
    if (LockModel* model = lock.Get()) model->gameObject().SetActive(false);
  }
  if (ActionInteractRegion* region = foodContainerSlotUnlockInteractRegion.Get()) region->Hide();
  if (IMapMarkerEntity* marker = MapMarker(); marker != nullptr && zooSiteConfig != nullptr) {
    marker->SetMarkerLabel(ZooSiteMarkerLabel(zooSiteConfig->GetFriendlyName()));
  }
}

// Only reports mismatches between the records and the authored lists. The limits themselves are
// applied by the Effective... methods, so the numbers in these messages must follow the same
// clamping.
void ZooSite::CheckAuthoredPlaces() const {
  if (zooSiteConfig == nullptr) return;
  const std::string site =
      "the enclosure '" + gameObject().Name() + "' (site " + std::to_string(identifier.Value.Value()) + ")";
  const int places = static_cast<int>(animalSiteConfigs.size());
  if (places < zooSiteConfig->MaxAnimalCount) {
    platform::Log::Error(site + ": field animalSiteConfigs has " + std::to_string(places) +
                         " entries for MaxAnimalCount " + std::to_string(zooSiteConfig->MaxAnimalCount) +
                         "; it keeps at most " + std::to_string(places) + " animals");
  }
  if (places < zooSiteConfig->FoodContainerMaxCapacity) {
    platform::Log::Error(site + ": field animalSiteConfigs has " + std::to_string(places) +
                         " entries for FoodContainerMaxCapacity " +
                         std::to_string(zooSiteConfig->FoodContainerMaxCapacity) + "; the trough keeps " +
                         std::to_string(places) + " slots");
  }
  if (animalConfigs.empty()) {
    platform::Log::Error(site + ": field Animal.animalConfigs has no animal of type " +
                         std::string(platform::EnumName(animalType)) + "; no animal can live here");
  }
  if (static_cast<int>(visitPoints.size()) > MaxVisitPoints) {
    platform::Log::Warning(site + ": field visitPoints has " + std::to_string(visitPoints.size()) +
                           " points; only the first " + std::to_string(MaxVisitPoints) + " are used");
  }
}

// The smaller of the configured limit and the authored places: a limit of 6 with 4 entries gives
// 4. Without an animal configuration it is 0, which also blocks adding animals at runtime.
int ZooSite::EffectiveMaxAnimalCount() const {
  if (zooSiteConfig == nullptr || animalConfigs.empty()) return 0;
  return std::clamp(zooSiteConfig->MaxAnimalCount, 0, static_cast<int>(animalSiteConfigs.size()));
}

int ZooSite::EffectiveMaxVisitorCount() const {
  if (zooSiteConfig == nullptr) return 0;
  // MaxVisitPoints is also the size of the array in ReserveVisitSlot, so every use of the list
  // applies this cut.
  const int points = std::min(static_cast<int>(visitPoints.size()), MaxVisitPoints);
  return std::clamp(zooSiteConfig->MaxVisitorCount, 0, points);
}

// Trough slot i is eaten from at entry i of animalSiteConfigs, so a slot without an entry would
// hold food no animal can reach. 5 slots asked, a maximum of 8 and 4 entries give 4.
int ZooSite::EffectiveTroughCapacity(int slotCount) const {
  if (zooSiteConfig == nullptr) return 0;
  const int places = static_cast<int>(animalSiteConfigs.size());
  return std::clamp(slotCount, 0, std::min(zooSiteConfig->FoodContainerMaxCapacity, places));
}

// An index past the end gets the last configuration: with 2 of them, places 0 and 1 have their own
// and place 5 uses index 1. An empty list gives null, so callers have to test the result.
const AnimalConfig* ZooSite::AnimalConfigAt(int index) const {
  if (animalConfigs.empty()) return nullptr;
  return animalConfigs[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(animalConfigs.size()) - 1))];
}

void ZooSite::Initialize() {
  Site::Initialize();
  ItemContainer* trough = foodContainer.Get();
  ItemContainer* poo = pooContainer.Get();
  if (zooSiteConfig == nullptr || !stateData || trough == nullptr || poo == nullptr) {
    platform::Log::Error("the enclosure '" + gameObject().Name() + "' lacks its records or its containers");
    return;
  }
  CheckAuthoredPlaces();
  const AnimalConfig* first = AnimalConfigAt(0);
  // The first animal's food decides for the whole trough, so the animals of one enclosure have to
  // share it.
  foodType = first != nullptr ? first->FoodType : ::ItemType::Any;
  trough->Initialize(ContainerType::Sink, foodType, EffectiveTroughCapacity(stateData->FoodContainerSlotCount));
  poo->Initialize(ContainerType::Source, ::ItemType::Poo);
  trough->ObservableState()
      .Observe()
      .Where([](ItemContainer::ContainerState state) { return state == ItemContainer::ContainerState::Empty; })
      .Subscribe([this] { OnFoodContainerEmpty(); })
      .AddTo(*this);
  // Poo makes the pen unsatisfying to visit, so filling and emptying this container both have to
  // trigger a new evaluation.
  poo->ObservableState()
      .Observe()
      .DistinctUntilChanged()
      .Subscribe([this] { OnSatisfyingVisitStateChange(); })
      .AddTo(*this);
  if (Tamberlin::ThoughtBubbleController* bubble = cageThoughtBubbleController.Get()) {
    const ItemConfig* food = ItemCatalog::Find(foodType);
    bubble->SetIconWithQuestionMark(food != nullptr ? std::string_view(food->Icon) : std::string_view());
  }
  // Opens AddAnimalAtRuntime. The early return above leaves it false, so a pen without records or
  // containers refuses new animals.
  initialized = true;
  // A saved count beyond what the pen can keep is kept in the record, shown clamped.
  const int saved = std::min(stateData->AnimalCount, EffectiveMaxAnimalCount());
  // Calls SpawnAnimal directly: going through AddAnimalAtRuntime would write the clamped count
  // over the saved one and save the game for each animal.
  for (int i = 0; i < saved; ++i) SpawnAnimal();
  OnSatisfyingVisitStateChange();
  CheckAnimalUnlockState(false);
  CheckFoodContainerSlotUnlockState();
}

// The current count serves as the new animal's place, and that one number picks its configuration,
// its entry in animalSiteConfigs and its start. False means nothing was added, and a half-made
// object has been destroyed.
bool ZooSite::SpawnAnimal() {
  const int n = AnimalCount();
  const AnimalConfig* config = AnimalConfigAt(n);
  if (config == nullptr || n >= static_cast<int>(animalSiteConfigs.size())) return false;
  platform::Transform* parent = animalSpawnPoint.Get() != nullptr ? animalSpawnPoint.Get() : &Transform();
  platform::GameObject* made = platform::Instantiate(config->ObjectPrefab, parent);
  AnimalController* animal = made != nullptr ? made->GetComponent<AnimalController>() : nullptr;
  if (animal == nullptr) {
    platform::Log::Error("the animal template of '" + config->Name + "' has no AnimalController");
    if (made != nullptr) platform::Destroy(*made);
    return false;
  }
  const AnimalSiteConfigEntry& entry = animalSiteConfigs[static_cast<size_t>(n)];
  // Each animal starts at an idle point of its own, so a pen of several does not start in a heap.
  if (!entry.IdlePoints.empty()) {
    // Wraps round when the entry has fewer idle points than the place number: place 3 with 2
    // points starts at point 1.
    if (const platform::Transform* start = entry.IdlePoints[static_cast<size_t>(n) % entry.IdlePoints.size()].Get())
      made->transform().SetPosition(start->position());
  }
  animal->Initialize(n, *this, *config, entry.CagePoint, entry.IdlePoints);
  animalControllers.emplace_back(animal);
  // Hunger and visibility come from the animal's state, so each change has to refresh the visit
  // value and the bubble.
  animal->StateObservable().Observe().Subscribe([this] { OnSatisfyingVisitStateChange(); }).AddTo(*this);
  return true;
}

// Spawns first and touches the record only on success, so a failed template costs no saved
// progress. The record must be updated before the save, and the unlock check comes last because it
// depends on the new count.
bool ZooSite::AddAnimalAtRuntime() {
  if (!initialized || AnimalCount() >= EffectiveMaxAnimalCount()) return false;
  if (!SpawnAnimal()) return false;
  // The count has already grown, so the newcomer's place is one less.
  if (const AnimalConfig* config = AnimalConfigAt(AnimalCount() - 1)) PlayAnimalSound(config->Name);
  stateData->AnimalCount = AnimalCount();
  UpdateStateData();
  SaveGame();
  OnSatisfyingVisitStateChange();
  CheckAnimalUnlockState(true);
  return true;
}

bool ZooSite::TryUnlockFirstAnimal() {
  // Asks the record rather than the living animals, so a pen that has saved animals gets none from
  // here even if none could be spawned.
  if (!stateData || stateData->AnimalCount > 0) return false;
  return AddAnimalAtRuntime();
}

// Brings back the animal RemoveAnimal took away. True means the pen is as it should be, which
// includes the case where nothing had to be added; false means an animal was due and could not be
// made.
bool ZooSite::ReAddAnimal() {
  // Reading the place also clears it, so one theft settles at most one return. Taking the third
  // animal stores 2; if the pen holds 3 again by now, 3 > 2 and nothing is added.
  const int place = std::exchange(stolenPlace, -1);
  // Its place was bought again while the thief ran: one more animal would be
  // one nobody paid for, and would leave the level its place opens unbought.
  if (place >= 0 && AnimalCount() > place) return true;
  if (!AddAnimalAtRuntime()) return false;
  if (GameplayManager* hub = Hub()) hub->RaiseProgressForReturnedAnimal(ID().Value.Value(), AnimalCount());
  return true;
}

// Takes the animal added last, which keeps the remaining places numbered from 0 without gaps. The
// caller receives its configuration as a copy, because the object itself is destroyed here.
bool ZooSite::RemoveAnimal(AnimalConfig& removedAnimalConfig) {
  if (animalControllers.empty() || !stateData) return false;
  // The place in front of the removed animal may be partly paid: keep that for when it is next again.
  const Tamberlin::Data::UnlockState& next = stateData->CurrentAnimalUnlockState;
  // Must run before the animal leaves the list, since the count is the number of the next place:
  // with 3 animals the price is kept under 3, while after the removal place 2 is on offer. A full
  // pen has no next place to remember.
  if (!next.Unlocked && AnimalCount() < EffectiveMaxAnimalCount()) pausedAnimalPrices[AnimalCount()] = next.UnlockPrice;
  platform::Ref<AnimalController> last = animalControllers.back();
  animalControllers.pop_back();
  // Read after the removal, so this is the place that has just become free.
  stolenPlace = AnimalCount();
  if (AnimalController* animal = last.Get()) {
    removedAnimalConfig = animal->Config();
    platform::Destroy(animal->gameObject());
  } else if (const AnimalConfig* config = AnimalConfigAt(AnimalCount())) {
    // The object was already gone; the shortened count is its old place and leads to the same
    // configuration it was spawned with.
    removedAnimalConfig = *config;
  }
  stateData->AnimalCount = AnimalCount();
  UpdateStateData();
  SaveGame();
  OnSatisfyingVisitStateChange();
  CheckAnimalUnlockState(false);
  return true;
}

// The single point where the published visit value and the hunger bubble are refreshed; whatever
// changes animals or poo has to end up here.
void ZooSite::OnSatisfyingVisitStateChange() {
  satisfyingVisitStateSubject.SetValue(CalculateSatisfyingVisitState());
  if (Tamberlin::ThoughtBubbleController* bubble = cageThoughtBubbleController.Get()) {
    const int hungry = HungryAnimalCount();
    int alive = 0;
    for (const auto& ref : animalControllers) alive += ref.Get() != nullptr ? 1 : 0;
    // Shown when every living animal is hungry: 3 of 3 shows it, 2 of 3 does not. References to
    // vanished animals are left out, as they would keep the numbers from ever matching, and an
    // empty pen shows nothing.
    bubble->SetVisibility(alive > 0 && hungry == alive);
  }
}

bool ZooSite::CalculateSatisfyingVisitState() const {
  // Poo outweighs everything else, so the animals are not even looked at.
  if (HasPoo()) return false;
  return IsSomeAnimalVisible();
}

bool ZooSite::IsSomeAnimalVisible() const {
  return std::any_of(animalControllers.begin(), animalControllers.end(), [](const auto& ref) {
    const AnimalController* animal = ref.Get();
    // An animal that is being destroyed no longer counts, even while its reference still resolves.
    return animal != nullptr && !animal->IsDestroying() && animal->IsVisibleToVisitor();
  });
}

bool ZooSite::HasPoo() const {
  const ItemContainer* poo = pooContainer.Get();
  return poo != nullptr && !poo->IsEmpty();
}

int ZooSite::HungryAnimalCount() const {
  return static_cast<int>(std::count_if(animalControllers.begin(), animalControllers.end(), [](const auto& ref) {
    const AnimalController* animal = ref.Get();
    return animal != nullptr && animal->State() == AnimalStateType::Hungry;
  }));
}

void ZooSite::OnFoodContainerEmpty() {
  // A trough also reports empty in a pen without animals, and no keeper should be called there.
  if (IsFeedStaffNeeded()) feedStaffNeededSubject.OnNext();
}

bool ZooSite::IsFeedStaffNeeded() const {
  const ItemContainer* trough = foodContainer.Get();
  return AnimalCount() > 0 && trough != nullptr && trough->State() == ItemContainer::ContainerState::Empty;
}

ZooSiteInfo ZooSite::CollectInfo() {
  const ItemContainer* poo = pooContainer.Get();
  return ZooSiteInfo(*this, visitorCount, observingVisitorCount, AnimalCount(), HungryAnimalCount(),
                     poo != nullptr ? poo->Count() : 0);
}

// --- Visits ---

bool ZooSite::CanBeVisited() const { return AnimalCount() > 0 && visitorCount < EffectiveMaxVisitorCount(); }

// Cut off at 0, because the limit can fall below the visitors already counted.
int ZooSite::GetAvailableVisitSlotCount() const { return std::max(EffectiveMaxVisitorCount() - visitorCount, 0); }

// Picks a random free point and holds it until the returned handle is released. Both outputs are
// cleared first, so a refused caller is left with neither an old point nor an old reservation. The
// visitor limit is tested separately, as it can be lower than the number of points.
bool ZooSite::ReserveVisitSlot(platform::Ref<platform::Transform>& visitPoint,
                               platform::rx::Disposable& visitReservation) {
  visitPoint.Reset();
  visitReservation = {};
  if (visitorCount >= EffectiveMaxVisitorCount()) return false;
  const int points = std::min(static_cast<int>(visitPoints.size()), MaxVisitPoints);
  int free[MaxVisitPoints];
  int freeCount = 0;
  for (int i = 0; i < points; ++i) {
    if (!occupiedVisitPointBitSet.IsSet(i) && visitPoints[static_cast<size_t>(i)].Get() != nullptr)
      free[freeCount++] = i;
  }
  if (freeCount == 0) return false;
  // With 5 usable points and 1 and 3 taken, free holds 0, 2, 4 and the draw runs over those three;
  // the drawn position is then translated back into a point index.
  const int index = free[platform::Random::Range(0, freeCount)];
  occupiedVisitPointBitSet.SetBit(index);
  visitorCount += 1;
  visitPoint = visitPoints[static_cast<size_t>(index)];
  // The handle may outlive the enclosure, so it holds a reference it can test, not a bare this.
  const platform::Ref<ZooSite> self(this);
  visitReservation = ZooSiteReleaseHandle([self, index] {
    ZooSite* site = self.Get();
    // The counter goes down only together with its bit, so a place already given back is not
    // subtracted twice.
    if (site == nullptr || !site->occupiedVisitPointBitSet.IsSet(index)) return;
    site->occupiedVisitPointBitSet.ClearBit(index);
    site->visitorCount = std::max(site->visitorCount - 1, 0);
  });
  return true;
}

// Looks without reserving: a point found here can be taken by someone else before the caller acts.
// It differs from GetThiefVisitSlot in respecting the visitor limit.
bool ZooSite::GetVisitSlot(platform::Ref<platform::Transform>& visitPoint) const {
  visitPoint.Reset();
  if (visitorCount >= EffectiveMaxVisitorCount()) return false;
  return GetThiefVisitSlot(visitPoint);
}

// Returns the first free point in list order and leaves the bit set alone, so two calls in a row
// can give the same one.
bool ZooSite::GetThiefVisitSlot(platform::Ref<platform::Transform>& visitPoint) const {
  visitPoint.Reset();
  const int points = std::min(static_cast<int>(visitPoints.size()), MaxVisitPoints);
  for (int i = 0; i < points; ++i) {
    if (occupiedVisitPointBitSet.IsSet(i) || visitPoints[static_cast<size_t>(i)].Get() == nullptr) continue;
    visitPoint = visitPoints[static_cast<size_t>(i)];
    return true;
  }
  return false;
}

// Counts visitors who are watching, apart from those who hold a slot; it sets no limit, and
// releasing the handle takes the visitor off again.
platform::rx::Disposable ZooSite::RegisterVisitorObservation() {
  observingVisitorCount += 1;
  const platform::Ref<ZooSite> self(this);
  return ZooSiteReleaseHandle([self] {
    if (ZooSite* site = self.Get()) site->observingVisitorCount = std::max(site->observingVisitorCount - 1, 0);
  });
}

// Multiplies a factor for the number of animals by the enclosure's own. With the table 1, 1.5, 2
// and five animals the index is min(4, 2) = 2, so a VisitRewardMultiplier of 1.5 gives 2 * 1.5 =
// 3. An empty pen or table leaves the first factor at 1.
float ZooSite::GetVisitFeeMultiplier() const {
  if (zooSiteConfig == nullptr) return 1.0f;
  const int n = AnimalCount();
  const std::vector<float>& table = zooSiteConfig->AnimalCountRewardMultiplier;
  float byCount = 1.0f;
  // A table shorter than the animals: the last entry serves the rest.
  if (n >= 1 && !table.empty())
    byCount = table[static_cast<size_t>(std::min(n - 1, static_cast<int>(table.size()) - 1))];
  return byCount * zooSiteConfig->VisitRewardMultiplier;
}

std::string ZooSite::GetRepresentativeIcon() const {
  if (animalConfigs.empty()) return {};
  // Limits the draw to animals that live here: 2 animals out of 4 configurations draw from the
  // first two. An empty pen shows the first.
  const int shown = std::min(static_cast<int>(animalConfigs.size()), AnimalCount());
  if (shown <= 0) return animalConfigs.front()->Icon;
  return animalConfigs[static_cast<size_t>(platform::Random::Range(0, shown))]->Icon;
}

// --- Eating ---

bool ZooSite::GetAvailableEatPointIndex(int& eatPointIndex) const {
  eatPointIndex = -1;
  const ItemContainer* trough = foodContainer.Get();
  if (trough == nullptr) return false;
  // Only slots with an eat point: a trough authored wider than its eat points never strands an animal.
  const int slots = std::min(trough->Capacity(), static_cast<int>(animalSiteConfigs.size()));
  for (int i = 0; i < slots; ++i) {
    Item* item = nullptr;
    // Skips slots that are reserved, empty or hold no actual item, because the eater needs an
    // object to eat.
    if (reservedEatPointBitSet.IsSet(i) || !trough->GetItemAt(i, item) || item == nullptr) continue;
    eatPointIndex = i;
    return true;
  }
  return false;
}

// Reserves the eat point, not the food: the item stays in its slot, and the bit keeps other
// animals from choosing it. On failure the index is -1 and the handle empty.
bool ZooSite::ReserveEatPoint(int& eatPointIndex, platform::rx::Disposable& eatReservation) {
  eatReservation = {};
  if (!GetAvailableEatPointIndex(eatPointIndex)) return false;
  // The release runs long after this call, so it captures a copy instead of the caller's variable.
  const int index = eatPointIndex;
  reservedEatPointBitSet.SetBit(index);
  reservedEatPointCount += 1;
  const platform::Ref<ZooSite> self(this);
  eatReservation = ZooSiteReleaseHandle([self, index] {
    ZooSite* site = self.Get();
    if (site == nullptr || !site->reservedEatPointBitSet.IsSet(index)) return;
    site->reservedEatPointBitSet.ClearBit(index);
    site->reservedEatPointCount = std::max(site->reservedEatPointCount - 1, 0);
  });
  return true;
}

// True says the index is valid, not that both points are set: an entry with an unset point hands
// out an empty reference, which the caller has to test.
bool ZooSite::GetEatPoint(int eatPointIndex, platform::Ref<platform::Transform>& eatPoint,
                          platform::Ref<platform::Transform>& foodEatPoint) const {
  eatPoint.Reset();
  foodEatPoint.Reset();
  if (eatPointIndex < 0 || eatPointIndex >= static_cast<int>(animalSiteConfigs.size())) return false;
  const AnimalSiteConfigEntry& entry = animalSiteConfigs[static_cast<size_t>(eatPointIndex)];
  eatPoint = entry.EatPoint;
  foodEatPoint = entry.FoodEatPoint;
  return true;
}

bool ZooSite::IsVisibleToCamera() const {
  Tamberlin::VisibilityChecker* checker = visibilityChecker.Get();
  // Without a checker the enclosure counts as visible, so its animal sounds are still played.
  return checker == nullptr || checker->IsVisible();
}

void ZooSite::PlayAnimalSound(const std::string& animalName) {
  if (!IsVisibleToCamera()) return;
  if (AudioAssistant* audio = AudioAssistant::DirectInstance()) audio->ShotAnimalSound(animalName);
}

// Unlock subscriptions and pending checks end first, so none of them acts on a pen being torn
// down; then the visit value completes for its observers, and the base goes last.
void ZooSite::OnDestroy() {
  ReleaseAnimalUnlockRegion();
  animalProgressUnlockSubscription.Dispose();
  animalUnlockStateCheck.Kill();
  foodContainerSlotUnlockRegionSubscription.Dispose();
  foodContainerSlotCheck.Kill();
  satisfyingVisitStateSubject.OnCompleted();
  Site::OnDestroy();
}
