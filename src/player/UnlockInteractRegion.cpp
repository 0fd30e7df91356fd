/*
 * Takes a price out of the wallet in small steps while the player stays in the region. OnEnter
 * fills a ring; when it is full, PaymentRoutine pays step by step, and SetPriceValue shows and
 * publishes each remainder. OnExit stops the routine and drains the ring, but keeps what was paid.
 * Owners must subscribe to the price before calling Initialize, since the stream does not replay,
 * and must call ResetState before selling again, since a completed stream sends nothing more.
 */
#include "player/UnlockInteractRegion.h"

#include <algorithm>
#include <cmath>

#include "core/AudioAssistant.h"
#include "core/GameplayManager.h"
#include "data/ItemCatalog.h"
#include "items/Item.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "util/MoneyUtils.h"
#include "util/VLVibrate.h"

namespace {
constexpr float UnlockContentExpandedScale = 1.4f;
constexpr float UnlockScaleDuration = 0.2f;
constexpr float UnlockDrainDuration = 0.2f;

// The payment plan: a price takes about `t` seconds in steps `StepInterval`
// apart, each 1% larger than the last; prices large against the zone's
// baseline take longer, up to 2 s.
constexpr float StepInterval = 0.05f;
constexpr float StepGrowth = 1.01f;
constexpr float BanknoteFlightDuration = 0.4f;
constexpr int FallbackBaselinePrice = 1000;

void Play(SoundType sound) {
  if (AudioAssistant* audio = AudioAssistant::Instance()) audio->Shot(sound);
}
}  // namespace

void UnlockInteractRegion::Describe(platform::Fields<UnlockInteractRegion>& f) {
  f.Base<InteractRegion>()
      .Add("canvasTransform", &UnlockInteractRegion::canvasTransform)
      .Add("contentContainerTransform", &UnlockInteractRegion::contentContainerTransform)
      .Add("percentFillImage", &UnlockInteractRegion::percentFillImage)
      .Add("priceLabel", &UnlockInteractRegion::priceLabel)
      .Add("targetRect", &UnlockInteractRegion::targetRect)
      .Add("unlockFXPrefab", &UnlockInteractRegion::unlockFXPrefab)
      .Add("playTargetRectBubbleAnimation", &UnlockInteractRegion::playTargetRectBubbleAnimation)
      .Add("playContentExpandAnimation", &UnlockInteractRegion::playContentExpandAnimation)
      .Add("enterHoldTime", &UnlockInteractRegion::enterHoldTime);
}

void UnlockInteractRegion::Awake() {
  FaceCamera(canvasTransform.Get());
  MoneyPrefab();
}

void UnlockInteractRegion::OnEnable() {
  if (playTargetRectBubbleAnimation && targetRect) {
    platform::Tweens::Kill(*targetRect);
    pulseTween = StartIconPulse(*targetRect);
  }
}

void UnlockInteractRegion::OnDisable() {
  // Killed by handle, because this tween is not bound to the region and KillOwnedBy would not
  // reach it.
  pulseTween.Kill();
  platform::Tweens::KillOwnedBy(*this);
  // Deactivating stopped any payment; a region shown again starts from an empty ring.
  runningUnlockCoroutine = {};
  SetHoldPercent(0.0f);
}

void UnlockInteractRegion::OnDestroy() { priceSubject->Dispose(); }

void UnlockInteractRegion::Initialize(int price) {
  SetPriceValue(price);
  // SetPriceValue has just published the price, so owners store it before the completion reaches
  // them.
  if (price <= 0) priceSubject->OnCompleted();
}

void UnlockInteractRegion::ResetState() {
  priceSubject->Dispose();
  priceSubject = std::make_unique<platform::rx::Subject<int>>();
}

void UnlockInteractRegion::SetPriceValue(int value) {
  // Stored before publishing, so a listener that asks for PriceInMoney already gets the new value.
  priceInMoney = value;
  if (priceLabel) {
    MoneyUtils::Buffer text;
    priceLabel->SetText(MoneyUtils::FormatMoneyInto(text, value, 2));
  }
  priceSubject->OnNext(value);
}

void UnlockInteractRegion::SetHoldPercent(float percent) {
  currentHoldPercent = percent;
  if (percentFillImage) percentFillImage->SetFillAmount(percent);
}

bool UnlockInteractRegion::IsPaying() const {
  return runningUnlockCoroutine && IsRoutineRunning(runningUnlockCoroutine);
}

void UnlockInteractRegion::OnEnter() {
  // Stops a drain still running from the last exit, which would otherwise fight the fill over
  // currentHoldPercent.
  platform::Tweens::KillOwnedBy(*this);
  if (playContentExpandAnimation && contentContainerTransform) {
    platform::Tweens::Scale(*contentContainerTransform, UnlockContentExpandedScale, UnlockScaleDuration).SetLink(*this);
  }
  if (priceInMoney <= 0 || IsPaying()) return;
  // Fills from wherever the ring stands, in the full enterHoldTime: re-entering at 0.5 still takes
  // 1 s by default.
  platform::Tweens::Fill([this] { return currentHoldPercent; }, [this](float v) { SetHoldPercent(v); }, 1.0f,
                         enterHoldTime)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this)
      .OnComplete([this] {
        // The routine may finish before it returns (a last small step, an empty wallet).
        const platform::RoutineHandle started = StartRoutine(PaymentRoutine());
        if (IsRoutineRunning(started)) runningUnlockCoroutine = started;
      });
}

void UnlockInteractRegion::OnExit() {
  // The routine suspends only at the wait after a step, so stopping it there leaves no money taken
  // without the price being lowered.
  StopAllRoutines();
  runningUnlockCoroutine = {};
  platform::Tweens::KillOwnedBy(*this);
  if (playContentExpandAnimation && contentContainerTransform) {
    platform::Tweens::Scale(*contentContainerTransform, 1.0f, UnlockScaleDuration).SetLink(*this);
  }
  platform::Tweens::Fill([this] { return currentHoldPercent; }, [this](float v) { SetHoldPercent(v); }, 0.0f,
                         UnlockDrainDuration)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this);
}

platform::Routine UnlockInteractRegion::PaymentRoutine() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) {
    runningUnlockCoroutine = {};
    co_return;
  }
  const ZoneConfig* zone = hub->CurrentZoneConfig();
  const int baseline = zone != nullptr ? zone->BaselinePrice : FallbackBaselinePrice;

  // Untruncated, n + 1 steps of d, 1.01 d, 1.01² d ... add up to the price;
  // truncating each step leaves a small remainder for a few more steps.
  const float price = static_cast<float>(priceInMoney);
  // Price 10000 against baseline 1000 gives 3 + 1 = 4 s, clamped to 2 s; price 50 gives 1.015 s.
  const float seconds = std::clamp(price / static_cast<float>(baseline) * 0.3f + 1.0f, 0.5f, 2.0f);
  const int steps = static_cast<int>(seconds / StepInterval);
  const float growth = std::pow(StepGrowth, static_cast<float>(steps + 1));
  // The first term of a geometric series whose sum is the price. For price 10000 and 40 steps,
  // growth is about 1.504 and the first step about 198.5, so the first two payments are 198 and
  // 200.
  float step = 0.00999999f / (growth - 1.0f) * price;

  while (priceInMoney > 0) {
    GameplayManager* current = GameplayManager::Instance();
    if (current == nullptr) break;
    Tamberlin::Data::GameplayData& wallet = current->Data();
    // The truncated step is capped by the remaining price and the wallet, then raised to at least
    // 1, so a step of 0.4 still pays 1. An empty wallet also gives 1, which leaves it to
    // SubtractMoney to refuse and end the routine.
    const int amount = std::max(std::min(static_cast<int>(step), std::min(priceInMoney, wallet.Money())), 1);
    if (!wallet.SubtractMoney(amount)) {
      // Stalled: what was paid stays paid; walking off and on resumes.
      runningUnlockCoroutine = {};
      co_return;
    }
    SetPriceValue(priceInMoney - amount);
    if (platform::Transform* origin = MoneyOrigin()) SpawnDispenseMoney(*origin);
    Play(SoundType::Money);
    step *= StepGrowth;
    // No wait after the last payment, so completion follows in the same run.
    if (priceInMoney > 0) co_await platform::Wait(StepInterval);
  }
  // Money is still owed here if the GameplayManager went away; the stream must not complete then.
  if (priceInMoney > 0) {
    runningUnlockCoroutine = {};
    co_return;
  }

  priceSubject->OnCompleted();
  if (unlockFXPrefab) {
    const platform::Transform& at = fxSpawnPoint ? *fxSpawnPoint : Transform();
    platform::Instantiate(unlockFXPrefab, at.position(), at.rotation());
  }
  Play(SoundType::Success);
  VLVibrate::Haptic(VlHapticTypes::MediumImpact);
  runningUnlockCoroutine = {};
}

void UnlockInteractRegion::SpawnDispenseMoney(platform::Transform& fromPoint) {
  const platform::Prefab& prefab = MoneyPrefab();
  if (!prefab) return;
  Item* note = Item::TakeFromPool(prefab, fromPoint.position(), fromPoint.rotation(), &fromPoint);
  if (note == nullptr) return;
  // Jump height 0: the default arc.
  const ItemMoveOption option{.Duration = BanknoteFlightDuration, .Delay = 0.0f, .Jump = true, .JumpHeight = 0.0f};
  // The note is held by Ref and looked up on landing, since it may be gone before the flight ends.
  note->MoveToFixed(Transform().position(), Transform().rotation(), option, [landed = platform::Ref<Item>(note)] {
    if (Item* n = landed.Get()) n->DestroyItem(false);
  });
}

// An origin set by the owner wins, then the player's middle body point, then the player's own
// transform; without a player no note flies.
platform::Transform* UnlockInteractRegion::MoneyOrigin() const {
  if (moneyOrigin) return moneyOrigin.Get();
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return nullptr;
  platform::Transform* chest = player->MiddleBodyPoint();
  return chest != nullptr ? chest : &player->transform();
}

const platform::Prefab& UnlockInteractRegion::MoneyPrefab() {
  // While the prefab is empty, each call looks it up again, in the configuration first and then in
  // ItemCatalog, so an early miss is not final.
  if (!moneyItemPrefab) {
    const ItemConfig* record = nullptr;
    if (GameplayManager* hub = GameplayManager::Instance()) record = hub->Config().Item.GetItem(ItemType::Money);
    if (record == nullptr) record = ItemCatalog::Find(ItemType::Money);
    if (record != nullptr) moneyItemPrefab = record->ObjectPrefab;
  }
  return moneyItemPrefab;
}
