/*
 * Drives one buff's button: an idle layer with the full duration while the offer waits, and an
 * applied layer with the time left once it is taken. A click goes through the manager to the
 * buff's context, which answers with OnStartApply, OnUpdate and Remove, so the button keeps no
 * clock of its own for the buff. Awake must come before Initialize, because it records the idle
 * layer's rest position, to which stopping the shake returns it.
 */
#include "boosts/BuffVisualItem.h"

#include <cmath>
#include <cstdio>

#include "boosts/BuffApplicationContext.h"
#include "boosts/BuffManager.h"
#include "data/BuffConfigGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/AdPlacement.h"
#include "services/AnalyticManager.h"

void BuffVisualItem::Describe(platform::Fields<BuffVisualItem>& f) {
  f.Add("idleLayer", &BuffVisualItem::idleLayer)
      .Add("appliedLayer", &BuffVisualItem::appliedLayer)
      .Add("adsIcon", &BuffVisualItem::adsIcon)
      .Add("redDotIcon", &BuffVisualItem::redDotIcon)
      .Add("durationText", &BuffVisualItem::durationText)
      .Add("remainingTimeLabel", &BuffVisualItem::remainingTimeLabel)
      .Add("useButton", &BuffVisualItem::useButton)
      .Add("idleShakeInterval", &BuffVisualItem::idleShakeInterval);
}

// Drops fractions and treats negative values as 0: 90 gives "1m 30s", 120 gives "2 mins", 60 gives
// "1 min" and 45 gives "0m 45s".
std::string BuffVisualItem::HumanizeDuration(float seconds) {
  const int whole = std::max(0, static_cast<int>(seconds));
  const int minutes = whole / 60;
  const int rest = whole % 60;
  if (rest != 0) return std::to_string(minutes) + "m " + std::to_string(rest) + "s";
  return std::to_string(minutes) + (minutes > 1 ? " mins" : " min");
}

// Whole seconds, rounded down, as two-digit minutes and seconds: 125.9 gives "02:05", and anything
// below 1 gives "00:00".
std::string BuffVisualItem::FormatRemaining(float seconds) {
  const int whole = std::max(0, static_cast<int>(seconds));
  char text[16];
  std::snprintf(text, sizeof(text), "%02d:%02d", (whole / 60) % 60, whole % 60);
  return text;
}

void BuffVisualItem::Awake() {
  if (platform::ui::Button* button = useButton.Get()) {
    button->onClick().AddListener(*this, [this] { OnUseClicked(); });
  }
  if (platform::GameObject* idle = idleLayer.Get()) idleRest = platform::ui::RectTransform::Of(*idle).anchoredPosition();
}

void BuffVisualItem::Initialize(const BuffConfig& config, bool free) {
  buffType = config.Type;
  applied = false;
  if (platform::ui::Text* text = durationText.Get()) text->SetText(HumanizeDuration(config.Duration));
  if (platform::GameObject* idle = idleLayer.Get()) idle->SetActive(true);
  if (platform::GameObject* active = appliedLayer.Get()) active->SetActive(false);
  SetFreeState(free);
  StartIdleShake();
}

// Also reached from the manager once the first buff is taken, so isFree may change between the
// offer and the click.
void BuffVisualItem::SetFreeState(bool free) {
  isFree = free;
  if (platform::GameObject* ads = adsIcon.Get()) ads->SetActive(!free);
  if (platform::GameObject* dot = redDotIcon.Get()) dot->SetActive(free);
}

void BuffVisualItem::OnStartApply() {
  applied = true;
  StopIdleShake();
  if (platform::GameObject* idle = idleLayer.Get()) idle->SetActive(false);
  if (platform::GameObject* active = appliedLayer.Get()) active->SetActive(true);
}

void BuffVisualItem::OnUpdate(float remainingTime) {
  if (platform::ui::Text* label = remainingTimeLabel.Get()) label->SetText(FormatRemaining(remainingTime));
}

void BuffVisualItem::Remove() {
  StopIdleShake();
  platform::Destroy(gameObject());
}

void BuffVisualItem::OnUseClicked() {
  if (applied) return;
  const BuffType type = buffType;
  // Captures the type, not the button or the context, since both may be gone by the time an advert
  // ends. The buff is looked up afresh: if the offer has expired nothing starts, and the IsApplied
  // check keeps an active one from starting again.
  const auto apply = [type] {
    BuffManager* manager = BuffManager::Current();
    BuffApplicationContext* instance = manager != nullptr ? manager->Instance(type) : nullptr;
    if (instance != nullptr && !instance->IsApplied()) instance->Apply();
  };
  // A free offer starts at once, with no advert and no event logged.
  if (isFree) {
    apply();
    return;
  }
  AdManager::ShowRewardedAds(AdPlacement::UseBuff, *this, [type, apply] {
    AnalyticManager::LogEvent("use_buff", "name", platform::EnumName(type));
    apply();
  });
}

void BuffVisualItem::StartIdleShake() {
  StopIdleShake();
  // Zero or less turns the shake off, after any earlier timer has been stopped.
  if (idleShakeInterval <= 0.0f) return;
  shakeTimer = platform::Tweens::DelayedCall(*this, idleShakeInterval, [this] {
    Shake();
    StartIdleShake();
  });
}

void BuffVisualItem::StopIdleShake() {
  shakeTimer.Kill();
  shakeTween.Kill();
  // A shake stopped halfway leaves the layer off its place, so it is put back.
  if (platform::GameObject* idle = idleLayer.Get()) platform::ui::RectTransform::Of(*idle).SetAnchoredPosition(idleRest);
}

void BuffVisualItem::Shake() {
  platform::GameObject* idle = idleLayer.Get();
  if (idle == nullptr) return;
  ++shakes;
  platform::ui::RectTransform& rect = platform::ui::RectTransform::Of(*idle);
  const platform::Ref<platform::ui::RectTransform> target(&rect);
  const platform::Vector2 rest = idleRest;
  // The tween's callbacks run after this call has returned, so they share the progress value on
  // the heap and check their reference to the layer, which may go first.
  auto progress = std::make_shared<float>(0.0f);
  shakeTween = platform::Tweens::To<float>([progress] { return *progress; },
                                           [progress, target, rest](float t) {
                                             *progress = t;
                                             platform::ui::RectTransform* r = target.Get();
                                             if (r == nullptr) return;
                                             // Fades out: full strength at the start, none at the end.
                                             const float strength = ShakeStrength * (1.0f - t);
                                             const platform::Vector2 jolt = platform::Random::insideUnitCircle() * strength;
                                             r->SetAnchoredPosition(t >= 1.0f ? rest : rest + jolt);
                                           },
                                           1.0f, ShakeDuration)
                   .SetEase(platform::Ease::Linear)
                   .SetLink(*this);
}

// Remove stops the shake itself; this covers a button destroyed by other means, whose tweens would
// otherwise still call into it.
void BuffVisualItem::OnDestroy() { platform::Tweens::KillOwnedBy(*this); }
