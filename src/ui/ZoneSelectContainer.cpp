/*
 * Drives the zone widget: it routes button presses, ties a red dot to the next zone's state, and
 * animates a fan of zone buttons. Awake wires the listeners, records where the label rests, builds
 * the attention items and puts everything into the closed pose; Start then sets the locked and
 * unlocked layers. Opening, closing and CloseImmediately each kill the running tweens before they
 * change anything, since they write the same positions, scales and alphas. Attention items feed a
 * group and the group feeds the dot.
 */
#include "ui/ZoneSelectContainer.h"

#include <algorithm>

#include "core/AudioAssistant.h"
#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/attention/AttentionDot.h"
#include "ui/attention/ReactiveAttentionItem.h"
#include "ui/attention/StaticAttentionGroup.h"

void ZoneButtonEntry::Describe(platform::Fields<ZoneButtonEntry>& f) {
  f.Add("RootTransform", &ZoneButtonEntry::RootTransform)
      .Add("Button", &ZoneButtonEntry::Button)
      .Add("UnlockedLayer", &ZoneButtonEntry::UnlockedLayer)
      .Add("LockedLayer", &ZoneButtonEntry::LockedLayer);
}

void ZoneSelectContainer::Describe(platform::Fields<ZoneSelectContainer>& f) {
  f.Add("zoneSelectButton", &ZoneSelectContainer::zoneSelectButton)
      .Add("zoneButtonEntries", &ZoneSelectContainer::zoneButtonEntries)
      .Add("zoneButtonPlaceholders", &ZoneSelectContainer::zoneButtonPlaceholders)
      .Add("zoneButtonHidePosition", &ZoneSelectContainer::zoneButtonHidePosition)
      .Add("youAreHereTransform", &ZoneSelectContainer::youAreHereTransform)
      .Add("youAreHereTextTransform", &ZoneSelectContainer::youAreHereTextTransform)
      .Add("arrowCanvasGroup", &ZoneSelectContainer::arrowCanvasGroup)
      .Add("attentionDot", &ZoneSelectContainer::attentionDot)
      .Add("youAreHereHoverLine", &ZoneSelectContainer::youAreHereHoverLine)
      .Add("youAreHereTextHolderPoint", &ZoneSelectContainer::youAreHereTextHolderPoint)
      .Add("zoneIconMoveDuration", &ZoneSelectContainer::zoneIconMoveDuration)
      .Add("zoneIconMoveSpacingDelay", &ZoneSelectContainer::zoneIconMoveSpacingDelay)
      .Add("arrowIconFadeDuration", &ZoneSelectContainer::arrowIconFadeDuration)
      .Add("youAreHereMoveDuration", &ZoneSelectContainer::youAreHereMoveDuration)
      .Add("youAreHereTextMoveDuration", &ZoneSelectContainer::youAreHereTextMoveDuration);
}

ZoneSelectContainer::ZoneSelectContainer() { receivesUpdates = false; }
// Defined here because the header only forward-declares the attention types held by unique_ptr,
// and deleting them needs the full types. The call covers an instance destroyed without OnDestroy;
// after OnDestroy it finds nothing left to do.
ZoneSelectContainer::~ZoneSelectContainer() { DisposeAttention(); }

namespace {

// The lambdas outlive this call, so they hold a Ref and test it at every step: a rect that goes
// away mid-tween reads as the origin and is no longer written.
platform::Tween ZoneSelectAnchorMove(platform::ui::RectTransform& rect, platform::Vector2 to, float duration) {
  platform::Ref<platform::ui::RectTransform> target(&rect);
  return platform::Tweens::To<platform::Vector2>(
             [target] { return target ? target->anchoredPosition() : platform::Vector2{0.0f, 0.0f}; },
             [target](platform::Vector2 v) {
               if (target) target->SetAnchoredPosition(v);
             },
             to, duration)
      .SetTarget(rect.transform());
}

platform::Tween ZoneSelectFade(platform::ui::CanvasGroup& group, float to, float duration) {
  platform::Ref<platform::ui::CanvasGroup> target(&group);
  return platform::Tweens::To<float>([target] { return target ? target->alpha() : 0.0f; },
                                     [target](float v) {
                                       if (target) target->SetAlpha(v);
                                     },
                                     to, duration)
      .SetTarget(group.transform());
}

}  // namespace

void ZoneSelectContainer::Awake() {
  for (size_t i = 0; i < zoneButtonEntries.size(); ++i) {
    if (platform::ui::Button* b = zoneButtonEntries[i].Button.Get()) {
      // Dropping this widget's own listeners first keeps a repeated Awake from handling each press
      // twice.
      b->onClick().RemoveListeners(*this);
      const int index = static_cast<int>(i);
      b->onClick().AddListener(*this, [this, index] { OnZoneButtonClicked(index); });
    }
  }
  if (platform::ui::Button* b = zoneSelectButton.Get()) {
    b->onClick().RemoveListeners(*this);
    b->onClick().AddListener(*this, [this] { OnZoneSelectButtonClicked(); });
  }
  // Must be read before the first PlayOpenAnimation, which moves the label to the origin and then
  // animates it back to this point.
  if (platform::ui::RectTransform* text = youAreHereTextTransform.Get()) youAreHereTextRest = text->anchoredPosition();
  SetUpAttention();
  CloseImmediately();
}

void ZoneSelectContainer::Start() { UpdateState(); }

void ZoneSelectContainer::SetUpAttention() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr || attentionGroup) return;
  const Guid group = AttentionHelper::GetGroupIdentifier<ZoneSelectContainer>();
  attentionItems.push_back(
      std::make_unique<ReactiveAttentionItem>(std::nullopt, group, hub->NextZoneUnlockedButNotVisitedState().Observe()));
  // Whether this flag takes part is decided once, at setup: if it is already true, no item is made
  // for it and the group holds the first item alone.
  if (!hub->NextZoneProgressUnlockedState().Value()) {
    attentionItems.push_back(
        std::make_unique<ReactiveAttentionItem>(std::nullopt, group, hub->NextZoneProgressUnlockedState().Observe()));
  }
  std::vector<IAttentionItem*> members;
  for (const auto& item : attentionItems) members.push_back(item.get());
  attentionGroup = std::make_unique<StaticAttentionGroup>(group, std::nullopt, std::move(members));
  if (AttentionDot* dot = attentionDot.Get()) dot->Initialize(*attentionGroup);
}

// The group goes first because it was given raw pointers to the items, which attentionItems owns.
// Both members end up empty, so a second call does nothing.
void ZoneSelectContainer::DisposeAttention() {
  if (attentionGroup) attentionGroup->Dispose();
  attentionGroup.reset();
  for (auto& item : attentionItems) item->Dispose();
  attentionItems.clear();
}

void ZoneSelectContainer::OnDestroy() {
  KillTweens();
  DisposeAttention();
  subscriptions.Dispose();
}

void ZoneSelectContainer::OnZoneSelectButtonClicked() {
  PopupSelectZone::Show();
  if (AudioAssistant* audio = AudioAssistant::Instance()) audio->Shot(SoundType::Button);
}

void ZoneSelectContainer::OnZoneButtonClicked(int index) {
  GameplayManager* hub = GameplayManager::Instance();
  // The null test comes first because the other two read the hub. A press on zone 2 while ZoneID
  // is 2 stops here, so ZoneButtonClicked does not emit it.
  if (hub == nullptr || index == hub->ZoneID() || !hub->Data().IsZoneUnlocked(index)) return;
  // Subscribers hear of the press before the move is attempted, so an emission does not mean that
  // the move went through.
  zoneButtonClicked.OnNext(index);
  const auto zone = static_cast<GameplayManager::GameplayScene>(index);
  // The callback captures only the zone and fetches the hub again, so it needs neither this widget
  // nor the earlier hub pointer to be alive when it runs.
  hub->TryMoveToZone(zone, [zone] {
    if (GameplayManager* current = GameplayManager::Instance()) current->LoadZoneScene(zone);
  });
}

void ZoneSelectContainer::UpdateState() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  for (size_t i = 0; i < zoneButtonEntries.size(); ++i) {
    const bool unlocked = hub->Data().IsZoneUnlocked(static_cast<int>(i));
    if (platform::GameObject* layer = zoneButtonEntries[i].LockedLayer.Get()) layer->SetActive(!unlocked);
    if (platform::GameObject* layer = zoneButtonEntries[i].UnlockedLayer.Get()) layer->SetActive(unlocked);
  }
}

void ZoneSelectContainer::KillTweens() {
  platform::Tweens::KillOwnedBy(*this);
}

void ZoneSelectContainer::CloseImmediately() {
  KillTweens();
  isOpen = false;
  const platform::ui::RectTransform* hide = zoneButtonHidePosition.Get();
  for (const ZoneButtonEntry& entry : zoneButtonEntries) {
    platform::ui::RectTransform* root = entry.RootTransform.Get();
    if (root == nullptr) continue;
    if (hide != nullptr) root->SetAnchoredPosition(hide->anchoredPosition());
    // Zero scale makes the button vanish even when no hide position is set.
    root->transform().SetLocalScale(platform::Vector3(0.0f));
  }
  if (platform::ui::RectTransform* mark = youAreHereTransform.Get()) mark->gameObject().SetActive(false);
  if (platform::ui::CanvasGroup* arrow = arrowCanvasGroup.Get()) arrow->SetAlpha(0.0f);
}

void ZoneSelectContainer::PlayOpenAnimation() {
  KillTweens();
  // Set as the animation starts, so IsOpen tells which way the widget is heading, not whether the
  // motion has ended.
  isOpen = true;
  if (platform::ui::RectTransform* mark = youAreHereTransform.Get()) mark->gameObject().SetActive(false);
  platform::Sequence open = platform::Tweens::Sequence();
  float entriesStart = 0.0f;
  if (platform::ui::CanvasGroup* arrow = arrowCanvasGroup.Get()) {
    open.Append(ZoneSelectFade(*arrow, 1.0f, arrowIconFadeDuration));
    entriesStart = arrowIconFadeDuration;
  }
  for (size_t i = 0; i < zoneButtonEntries.size() && i < zoneButtonPlaceholders.size(); ++i) {
    platform::ui::RectTransform* root = zoneButtonEntries[i].RootTransform.Get();
    const platform::ui::RectTransform* place = zoneButtonPlaceholders[i].Get();
    if (root == nullptr || place == nullptr) continue;
    // With the default timings and an arrow, entry 2 starts at 0.2 + 2 * 0.08 = 0.36 and arrives
    // at 0.56; without an arrow it starts at 0.16. An entry skipped above still uses up its slot,
    // as the delay depends on i.
    const float at = entriesStart + static_cast<float>(i) * zoneIconMoveSpacingDelay;
    open.Insert(at, ZoneSelectAnchorMove(*root, place->anchoredPosition(), zoneIconMoveDuration));
    open.Insert(at, platform::Tweens::Scale(root->transform(), 1.0f, zoneIconMoveDuration));
  }
  // Appended steps start once every entry has arrived.
  GameplayManager* hub = GameplayManager::Instance();
  // Without a hub the mark goes to zone 0. An index outside the placeholders yields no place, and
  // the mark then stays hidden.
  const int current = hub != nullptr ? hub->ZoneID() : 0;
  platform::ui::RectTransform* mark = youAreHereTransform.Get();
  const platform::ui::RectTransform* place =
      current >= 0 && current < static_cast<int>(zoneButtonPlaceholders.size()) ? zoneButtonPlaceholders[current].Get()
                                                                                  : nullptr;
  if (mark != nullptr && place != nullptr) {
    const platform::ui::RectTransform* line = youAreHereHoverLine.Get();
    // The mark moves straight up or down: from a placeholder at (120, 40) with the line at y = 90
    // it ends at (120, 90). With no line, start and end are the same point.
    const platform::Vector2 over{place->anchoredPosition().x,
                                 line != nullptr ? line->anchoredPosition().y : place->anchoredPosition().y};
    const platform::Vector2 from = place->anchoredPosition();
    platform::Ref<platform::ui::RectTransform> markRef(mark);
    // Placing and showing the mark waits for this point in the sequence; done directly, it would
    // appear while the buttons are still travelling.
    open.AppendCallback([markRef, from] {
      if (!markRef) return;
      markRef->SetAnchoredPosition(from);
      markRef->gameObject().SetActive(true);
    });
    open.Append(ZoneSelectAnchorMove(*mark, over, youAreHereMoveDuration));
    if (platform::ui::RectTransform* text = youAreHereTextTransform.Get()) {
      text->SetAnchoredPosition({0.0f, 0.0f});
      open.Append(ZoneSelectAnchorMove(*text, youAreHereTextRest, youAreHereTextMoveDuration));
      if (auto* group = text->gameObject().GetComponent<platform::ui::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        // Join runs the fade alongside the move just appended; Append would start it afterwards.
        open.Join(ZoneSelectFade(*group, 1.0f, youAreHereTextMoveDuration));
      }
    }
  }
  open.SetLink(*this);
}

void ZoneSelectContainer::PlayCloseAnimation() {
  KillTweens();
  isOpen = false;
  if (platform::ui::RectTransform* mark = youAreHereTransform.Get()) mark->gameObject().SetActive(false);
  const platform::ui::RectTransform* hide = zoneButtonHidePosition.Get();
  platform::Sequence close = platform::Tweens::Sequence();
  const size_t count = zoneButtonEntries.size();
  float end = 0.0f;
  // With three entries and the default timings, entry 2 leaves at 0, entry 1 at 0.08 and entry 0
  // at 0.16. The last arrives at 0.16 + 0.2 = 0.36, which is where the arrow starts to fade. With
  // no entries, end stays 0 and the arrow fades at once.
  for (size_t i = 0; i < count; ++i) {
    platform::ui::RectTransform* root = zoneButtonEntries[i].RootTransform.Get();
    if (root == nullptr) continue;
    // The last entry leaves first.
    const float at = static_cast<float>(count - i - 1) * zoneIconMoveSpacingDelay;
    if (hide != nullptr) close.Insert(at, ZoneSelectAnchorMove(*root, hide->anchoredPosition(), zoneIconMoveDuration));
    close.Insert(at, platform::Tweens::Scale(root->transform(), 0.0f, zoneIconMoveDuration));
    end = std::max(end, at + zoneIconMoveDuration);
  }
  if (platform::ui::CanvasGroup* arrow = arrowCanvasGroup.Get()) {
    close.Insert(end, ZoneSelectFade(*arrow, 0.0f, arrowIconFadeDuration));
  }
  close.SetLink(*this);
}
