/*
 * Offers random buffs on a timer and publishes when one starts or ends. Once the hub's gate for
 * buffs is open, the subscriptions are made, the configuration is read and the schedule starts, in
 * that order. Each offer becomes a context in buffsLookup, keyed by type, so a type that is
 * offered or active cannot come twice. A context calls back here to publish its start and end and
 * to have itself removed; the hub and the income effect hear of both through the subject.
 */
#include "boosts/BuffManager.h"

#include <utility>

#include "boosts/BuffApplicationContext.h"
#include "boosts/BuffVisualItem.h"
#include "boosts/BuffVisualItemContainer.h"
#include "core/GameplayManager.h"
#include "data/BuffConfigGroup.h"
#include "data/GameplayData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "sites/CheckoutSite.h"
#include "ui/PlayScreen.h"

void BuffManager::Describe(platform::Fields<BuffManager>& /*f*/) {}

BuffManager::BuffManager() = default;
BuffManager::~BuffManager() = default;

void BuffManager::Awake() { current = platform::Ref<BuffManager>(this); }

void BuffManager::Start() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  gameplayManager = platform::Ref<GameplayManager>(hub);
  // The gate's state is checked before subscribing, so one that is already open needs no event.
  if (hub->IsProgressGateOpen(GameplayManager::ProgressGate::Buff)) {
    OnGateOpened();
    return;
  }
  subscriptions.Add(hub->ProgressGateOpenedObservable()
                        .Where([](GameplayManager::ProgressGate gate) { return gate == GameplayManager::ProgressGate::Buff; })
                        .Subscribe([this] { OnGateOpened(); }));
}

void BuffManager::OnGateOpened() {
  // Runs once only: a second pass would subscribe again, and each change would reach the hub
  // twice.
  if (working) return;
  const platform::Ref<GameplayManager> hub = gameplayManager;
  // Weak on both sides: whichever of the two goes first, the other is not called.
  subscriptions.Add(buffInfoSubject.Observe().Subscribe([hub](const BuffInfo& info) {
    if (GameplayManager* h = hub.Get()) h->OnBuffStateChanged(info);
  }));
  subscriptions.Add(buffInfoSubject.Observe().Subscribe([this](const BuffInfo& info) {
    if (info.BuffType == BuffType::XIncome) ShowIncomeEffect(info.AppliedState);
  }));
  Initialize();
  BeginWork();
}

void BuffManager::Initialize() {
  GameplayManager* hub = gameplayManager.Get();
  if (hub == nullptr) hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  gameplayManager = platform::Ref<GameplayManager>(hub);
  // Points into the hub's configuration. Candidates and contexts keep pointers to its entries too,
  // so it must stay in place while buffs exist.
  buffConfigGroup = &hub->Config().Buff;
  inTutorialMode = !hub->Data().TutorialFinished;
  PlayScreen* screen = PlayScreen::Instance();
  platform::Transform* row = screen != nullptr ? screen->BuffContainer() : nullptr;
  buffContainer = row != nullptr ? row->gameObject().GetComponent<BuffVisualItemContainer>() : nullptr;
}

void BuffManager::BeginWork() {
  if (working) return;
  working = true;
  offerSchedule = StartRoutine(OfferScheduleRoutine());
}

platform::Routine BuffManager::OfferScheduleRoutine() {
  co_await platform::Wait(FirstOfferDelay);
  while (true) {
    TrySpawnRandomBuff();
    const float interval = buffConfigGroup != nullptr ? buffConfigGroup->BuffSpawnInterval : 0.0f;
    // A zero interval would offer every frame.
    co_await platform::Wait(interval > 1.0f ? interval : 1.0f);
  }
}

BuffVisualItemContainer* BuffManager::Container() const { return buffContainer.Get(); }

BuffApplicationContext* BuffManager::Instance(BuffType type) const {
  const auto found = buffsLookup.find(type);
  return found != buffsLookup.end() ? found->second.get() : nullptr;
}

bool BuffManager::CanSpawnBuffType(const BuffConfig& config, BuffType type) const {
  GameplayManager* hub = gameplayManager.Get();
  if (hub == nullptr) return false;
  // The level rule comes before the tutorial rule, so a peak hour above the player's level is not
  // offered in the tutorial either.
  if (hub->Data().UnlockProgressLevel < config.RequiredUnlockProgressLevel) return false;
  if (inTutorialMode) return type == BuffType::VisitorPeakHour;
  if (type == BuffType::StaffSpeedup) return hub->GetStaffCount() > 0;
  return true;
}

const BuffConfig* BuffManager::DrawWeighted(const std::vector<const BuffConfig*>& candidates, float r) {
  if (candidates.empty()) return nullptr;
  for (const BuffConfig* candidate : candidates) {
    if (r < candidate->SpawnProbability) return candidate;
    r -= candidate->SpawnProbability;
  }
  // r landed on the very top of the range: the last candidate, never a kind
  // that was not even allowed.
  return candidates.back();
}

bool BuffManager::TrySpawnRandomBuff() {
  if (buffConfigGroup == nullptr) return false;
  randomBuffSpawnCandidates.clear();
  float total = 0.0f;
  for (const BuffConfig& config : buffConfigGroup->BuffConfigs) {
    // The lookup holds waiting and active buffs alike, so neither is drawn again. The total covers
    // just the candidates left, which keeps their odds relative to one another.
    if (buffsLookup.contains(config.Type) || !CanSpawnBuffType(config, config.Type)) continue;
    randomBuffSpawnCandidates.push_back(&config);
    total += config.SpawnProbability;
  }
  if (randomBuffSpawnCandidates.empty()) return false;
  const BuffConfig* pick = DrawWeighted(randomBuffSpawnCandidates, platform::Random::Range(0.0f, total));
  GameplayManager* hub = gameplayManager.Get();
  const bool freeOfferUsed = hub == nullptr || hub->Data().BuffFreeOfferUsed;
  SpawnBuff(pick->Type, pick->Type == BuffType::VisitorPeakHour && !freeOfferUsed);
  // The first offer ends the limit to the peak hour, whether or not the player takes it.
  inTutorialMode = false;
  return true;
}

void BuffManager::SpawnBuff(BuffType type, bool isFree) {
  if (buffsLookup.contains(type) || buffConfigGroup == nullptr) return;
  const BuffConfig* config = buffConfigGroup->GetItem(type);
  if (config == nullptr) return;
  BuffVisualItemContainer* row = buffContainer.Get();
  // Without a row there is no button, yet the context is still made and times out as usual.
  BuffVisualItem* button = row != nullptr ? row->SpawnBuff(*config, isFree) : nullptr;
  auto context = std::make_unique<BuffApplicationContext>(*this, *config, button);
  BuffApplicationContext& started = *context;
  // Stored before it starts, because its removal finds the context by type.
  buffsLookup[type] = std::move(context);
  started.Start();
}

// Publishes the start and settles the free offer; the clock and the button are the context's work,
// so this is called from its Apply.
void BuffManager::ApplyBuff(BuffType type) {
  buffInfoSubject.OnNext(BuffInfo::Applied(type));
  GameplayManager* hub = gameplayManager.Get();
  if (hub == nullptr || hub->Data().BuffFreeOfferUsed) return;
  // The first buff ever taken, free or not, uses the free offer up.
  hub->Data().MarkBuffFreeOfferUsed();
  hub->SaveData();
  for (auto& [kind, context] : buffsLookup) context->SetFreeState(false);
}

void BuffManager::UnapplyBuff(BuffType type) { buffInfoSubject.OnNext(BuffInfo::Removed(type)); }

// The context is destroyed on return, so a caller inside it must not touch its members afterwards.
// A type that is not in the lookup is ignored.
void BuffManager::RemoveBuffInstance(BuffType type, bool rescheduleBuffSpawn) {
  const auto found = buffsLookup.find(type);
  if (found == buffsLookup.end()) return;
  // Out of the lookup first, so what the removal publishes sees it gone.
  std::unique_ptr<BuffApplicationContext> context = std::move(found->second);
  buffsLookup.erase(found);
  context->SelfDestroy(rescheduleBuffSpawn);
}

void BuffManager::RemoveAll() {
  // The types are copied first, since erasing entries, and whatever listeners do on a removal, may
  // change the map during the walk.
  std::vector<BuffType> types;
  for (const auto& [type, context] : buffsLookup) types.push_back(type);
  for (BuffType type : types) {
    const auto found = buffsLookup.find(type);
    if (found == buffsLookup.end()) continue;
    std::unique_ptr<BuffApplicationContext> context = std::move(found->second);
    buffsLookup.erase(found);
    context->Destroy();
  }
}

void BuffManager::ShowIncomeEffect(bool visible) {
  GameplayManager* hub = gameplayManager.Get();
  if (hub == nullptr || hub->IsDestroying()) return;
  if (auto* checkout = dynamic_cast<CheckoutSite*>(hub->CheckoutSite())) checkout->ToggleXIncomeFX(visible);
}

void BuffManager::OnDestroy() {
  // An active buff publishes its removal while the hub (if still here) can
  // clear its flags; the hub skips the saved record once it is gone.
  RemoveAll();
  // Only now, because the removals above still go out through these subscriptions.
  subscriptions.Dispose();
  buffInfoSubject.OnCompleted();
  StopAllRoutines();
}
