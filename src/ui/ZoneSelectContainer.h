#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "ui/PopupSelectZone.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
namespace ui {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace platform

class AttentionDot;
class ReactiveAttentionItem;
class StaticAttentionGroup;

// One zone's button in the zone widget.
struct ZoneButtonEntry {
  platform::Ref<platform::ui::RectTransform> RootTransform;
  platform::Ref<platform::ui::Button> Button;
  platform::Ref<platform::GameObject> UnlockedLayer;
  platform::Ref<platform::GameObject> LockedLayer;
  static void Describe(platform::Fields<ZoneButtonEntry>& f);
};

// The play screen's zone widget: its button opens the zone list, and its red
// dot shows while the next zone is bought but not yet visited (or may be
// bought). It can also fan out one button per zone with a you-are-here mark.
class ZoneSelectContainer : public VLBehaviour {
 public:
  // The zone list's group: its rows' dots and this widget's dot are one group.
  static constexpr AttentionIDAttribute AttentionID = PopupSelectZone::AttentionID;

  platform::Ref<platform::ui::Button> zoneSelectButton;
  std::vector<ZoneButtonEntry> zoneButtonEntries;
  std::vector<platform::Ref<platform::ui::RectTransform>> zoneButtonPlaceholders;
  platform::Ref<platform::ui::RectTransform> zoneButtonHidePosition;
  platform::Ref<platform::ui::RectTransform> youAreHereTransform;
  platform::Ref<platform::ui::RectTransform> youAreHereTextTransform;
  platform::Ref<platform::ui::CanvasGroup> arrowCanvasGroup;
  platform::Ref<AttentionDot> attentionDot;
  platform::Ref<platform::ui::RectTransform> youAreHereHoverLine;
  platform::Ref<platform::ui::RectTransform> youAreHereTextHolderPoint;
  float zoneIconMoveDuration = 0.2f;
  float zoneIconMoveSpacingDelay = 0.08f;
  float arrowIconFadeDuration = 0.2f;
  float youAreHereMoveDuration = 0.1f;
  float youAreHereTextMoveDuration = 0.1f;

  static void Describe(platform::Fields<ZoneSelectContainer>& f);

  ZoneSelectContainer();
  ~ZoneSelectContainer() override;

  // The zone index of every accepted zone button press (no replay).
  platform::rx::Observable<int> ZoneButtonClicked() const { return zoneButtonClicked.Observe(); }
  bool IsOpen() const { return isOpen; }
  const StaticAttentionGroup* AttentionGroup() const { return attentionGroup.get(); }

  void UpdateState();
  void PlayOpenAnimation();
  void PlayCloseAnimation();
  void CloseImmediately();
  void OnZoneSelectButtonClicked();
  void OnZoneButtonClicked(int index);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetUpAttention();
  void KillTweens();
  void DisposeAttention();

  platform::rx::Subject<int> zoneButtonClicked;
  bool isOpen = false;
  platform::Vector2 youAreHereTextRest{0.0f, 0.0f};
  std::vector<std::unique_ptr<ReactiveAttentionItem>> attentionItems;
  std::unique_ptr<StaticAttentionGroup> attentionGroup;
  platform::rx::CompositeDisposable subscriptions;
};
