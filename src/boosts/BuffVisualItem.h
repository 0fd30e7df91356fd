#pragma once

#include <string>

#include "data/BuffType.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace platform

struct BuffConfig;

// A buff's button in the play screen's row: offered, it shows the buff's
// length and shakes now and then to be noticed; taken, it counts down.
// Pressing it takes the buff, for free or for a rewarded advert.
class BuffVisualItem : public VLBehaviour {
 public:
  static constexpr float ShakeDuration = 0.8f;
  static constexpr float ShakeStrength = 10.0f;

  platform::Ref<platform::GameObject> idleLayer;
  platform::Ref<platform::GameObject> appliedLayer;
  platform::Ref<platform::GameObject> adsIcon;
  platform::Ref<platform::GameObject> redDotIcon;
  platform::Ref<platform::ui::Text> durationText;
  platform::Ref<platform::ui::Text> remainingTimeLabel;
  platform::Ref<platform::ui::Button> useButton;
  float idleShakeInterval = 10.0f;

  static void Describe(platform::Fields<BuffVisualItem>& f);

  void Initialize(const BuffConfig& config, bool isFree);
  // The buff was taken: the countdown layer.
  void OnStartApply();
  void OnUpdate(float remainingTime);
  void SetFreeState(bool isFree);
  // Gone with its buff.
  void Remove();
  // The button's action: free at once, otherwise after the advert's reward.
  void OnUseClicked();

  BuffType Type() const { return buffType; }
  bool IsFree() const { return isFree; }
  bool IsApplied() const { return applied; }
  int ShakeCount() const { return shakes; }

  // "1m 30s", "0m 30s", "1 min", "2 mins".
  static std::string HumanizeDuration(float seconds);
  // "00:27": the minutes and seconds of the time left.
  static std::string FormatRemaining(float seconds);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void StartIdleShake();
  void StopIdleShake();
  void Shake();

  BuffType buffType = BuffType::VisitorPeakHour;
  bool isFree = false;
  bool applied = false;
  int shakes = 0;
  platform::Vector2 idleRest{0.0f};
  platform::Tween shakeTween;
  platform::Tween shakeTimer;
};
