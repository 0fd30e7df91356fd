/*
 * Runs the loop of offering, hiring and offering again for one temporary staff member. Start finds
 * the staff site and waits for the unlock progress; passing that gate shows the region and, 2 s
 * later, SpawnStaff fetches the member and makes the first offer. A completed hold leads through a
 * rewarded advert to Hire, which starts the member's timer; the member's session end event leads
 * back to MakeOffer. The region only displays the remaining time, which it reads from the member
 * once a second.
 */
#include "player/TemporaryHireStaffRegion.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "agents/staff/IStaffSite.h"
#include "agents/staff/StaffController.h"
#include "core/GameplayManager.h"
#include "core/IRegisteredSite.h"
#include "data/GameplayData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/rx/Observable.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "player/ActionInteractRegion.h"
#include "services/AdManager.h"
#include "services/AdPlacement.h"

namespace {
// The lent staff member appears a moment after the region does.
constexpr float TemporaryHireStaffRegionSpawnDelay = 2.0f;
constexpr float TemporaryHireStaffRegionTick = 1.0f;
}  // namespace

void TemporaryHireStaffRegion::Describe(platform::Fields<TemporaryHireStaffRegion>& f) {
  f.Add("staffStandbyStopPoint", &TemporaryHireStaffRegion::staffStandbyStopPoint)
      .Add("staffIdleStopPoint", &TemporaryHireStaffRegion::staffIdleStopPoint)
      .Add("progressUnlockRoot", &TemporaryHireStaffRegion::progressUnlockRoot)
      .Add("actionInteractRegion", &TemporaryHireStaffRegion::actionInteractRegion)
      .Add("hireTimerText", &TemporaryHireStaffRegion::hireTimerText)
      .Add("offerLayer", &TemporaryHireStaffRegion::offerLayer)
      .Add("hiredLayer", &TemporaryHireStaffRegion::hiredLayer)
      .Add("linkedStaffSite", &TemporaryHireStaffRegion::linkedStaffSite)
      .Add("progressUnlockIDRef", &TemporaryHireStaffRegion::progressUnlockIDRef)
      .Add("fxSpawnPoint", &TemporaryHireStaffRegion::fxSpawnPoint);
}

std::string_view TemporaryHireStaffRegion::FormatHireTimerInto(TimerBuffer& buffer, float seconds) {
  // Whole seconds, never negative: the last tick of a run-out hire can read below zero.
  const long long total = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long long>(seconds) : 0;
  // 125.9 becomes 125 whole seconds, shown as 02:05. Minutes wrap at the hour: 3725 s is 62
  // minutes and 5 seconds, which also reads 02:05. NaN and infinity were turned into 0 above, as
  // casting them to an integer is undefined.
  const auto written = fmt::format_to_n(buffer.data(), buffer.size(), "{:02}:{:02}", total / 60 % 60, total % 60);
  // The reported size is the untruncated length, so it is capped at the buffer size. The view
  // points into the caller's buffer and is valid only as long as that buffer is.
  return {buffer.data(), std::min(static_cast<size_t>(written.size), buffer.size())};
}

std::string TemporaryHireStaffRegion::FormatHireTimer(float seconds) {
  TimerBuffer buffer{};
  return std::string(FormatHireTimerInto(buffer, seconds));
}

Tamberlin::Staff::StaffController* TemporaryHireStaffRegion::Staff() const { return staff.Get(); }

void TemporaryHireStaffRegion::Start() {
  // Hidden until the progress gate opens; without a staff site it stays hidden, as Start returns
  // early.
  if (platform::GameObject* root = progressUnlockRoot.Get()) root->SetActive(false);
  platform::GameObject* siteObject = linkedStaffSite.Get();
  if (siteObject != nullptr) staffSite = siteObject->GetComponent<Tamberlin::Staff::IStaffSite>();
  if (!staffSite) {
    platform::Log::Warning("the hire region '" + gameObject().Name() + "' has no staff room linked");
    return;
  }
  // The region's own ID wins; 0 falls back to the site's registered ID, and if that is 0 too the
  // required level becomes 0.
  int id = progressUnlockIDRef.Value.Value();
  if (id == 0) {
    if (const IRegisteredSite* site = siteObject->GetComponent<IRegisteredSite>()) id = site->ID().Value.Value();
  }
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  const int required = id == 0 ? 0 : hub->Config().ProgressUnlockConfig.GetProgressUnlockInfo(id).RequiredProgressLevel;
  // First lets through just one level that meets the requirement, so the gate opens once even if
  // progress keeps rising.
  progressUnlockSubscription = hub->Data()
                                   .UnlockProgressObservable()
                                   .First([required](int level) { return level >= required; })
                                   .Subscribe([this] { OnGatePassed(); });
}

void TemporaryHireStaffRegion::OnDestroy() {
  progressUnlockSubscription.Dispose();
  staffHireSessionSubscriptions.Dispose();
  hireSessionEndSubscription.Dispose();
}

void TemporaryHireStaffRegion::OnGatePassed() {
  if (platform::GameObject* root = progressUnlockRoot.Get()) root->SetActive(true);
  Tamberlin::Staff::IStaffSite* site = staffSite.Get();
  if (site == nullptr) return;
  // The offer shows the site's duration; a running hire counts from the member's own
  // TemporaryHireDuration, set in Hire.
  hireDuration = static_cast<float>(site->StaffTempHireDuration());
  ShowLayers(false);
  WriteTimer(hireDuration);
  platform::Tweens::DelayedCall(
      *this, TemporaryHireStaffRegionSpawnDelay, [this] { SpawnStaff(); }, true);
}

void TemporaryHireStaffRegion::SpawnStaff() {
  Tamberlin::Staff::IStaffSite* site = staffSite.Get();
  if (site == nullptr) return;
  Tamberlin::Staff::StaffController* member = site->GetTemporaryHiredStaff();
  if (member == nullptr) return;
  if (platform::Transform* idle = staffIdleStopPoint.Get()) member->idleStopPoint = idle;
  if (platform::Transform* standby = staffStandbyStopPoint.Get()) member->SetStandbyStopPoint(*standby, true);
  staff = member;
  MakeOffer();
}

void TemporaryHireStaffRegion::MakeOffer() {
  // Drops the finished hire's one-second tick and the previous hold subscription, so one hold is
  // not handled twice and the tick cannot overwrite the offered time.
  staffHireSessionSubscriptions.Clear();
  offering = true;
  hired = false;
  if (ActionInteractRegion* region = actionInteractRegion.Get()) {
    staffHireSessionSubscriptions.Add(region->HoldCompletedObservable().Subscribe([this] { OnHoldCompleted(); }));
  }
  ShowLayers(false);
  WriteTimer(hireDuration);
}

void TemporaryHireStaffRegion::OnHoldCompleted() {
  Tamberlin::Staff::StaffController* member = staff.Get();
  // Holding while the lent staff member still works does nothing.
  if (member == nullptr || !member->IsTemporaryHireSessionExpired) return;
  AdManager::ShowRewardedAds(AdPlacement::HireStaff, *this, [this] {
    // The advert ends later than the hold, so the member is fetched and tested again; it may be
    // gone or already hired by then.
    Tamberlin::Staff::StaffController* current = staff.Get();
    if (current == nullptr || !current->IsTemporaryHireSessionExpired) return;
    if (ActionInteractRegion* region = actionInteractRegion.Get()) {
      region->OnExit();
      region->PlayTriggerFX(fxSpawnPoint.Get());
    }
    Hire();
  });
}

void TemporaryHireStaffRegion::Hire() {
  Tamberlin::Staff::StaffController* member = staff.Get();
  if (member == nullptr) return;
  // Kept apart from the session subscriptions, because its handler runs MakeOffer, which clears
  // those. Replacing it here leaves one end handler per hire.
  hireSessionEndSubscription.Dispose();
  hireSessionEndSubscription = member->TemporaryHireSessionEndObservable().Subscribe([this] { OnHireSessionEnd(); });
  staffHireSessionSubscriptions.Add(platform::rx::Interval(TemporaryHireStaffRegionTick).Subscribe([this] {
    if (Tamberlin::Staff::StaffController* current = staff.Get()) WriteTimer(current->TemporaryHireTimer);
  }));
  offering = false;
  hired = true;
  ShowLayers(true);
  // From here OnHoldCompleted refuses holds until the flag is true again. Flag and timer are set
  // before DoIdle, so the member goes on duty with the new session in place.
  member->IsTemporaryHireSessionExpired = false;
  member->TemporaryHireTimer = member->TemporaryHireDuration();
  WriteTimer(member->TemporaryHireTimer);
  member->DoIdle();
}

void TemporaryHireStaffRegion::OnHireSessionEnd() { MakeOffer(); }

void TemporaryHireStaffRegion::ShowLayers(bool hiredNow) {
  if (platform::GameObject* layer = offerLayer.Get()) layer->SetActive(!hiredNow);
  if (platform::GameObject* layer = hiredLayer.Get()) layer->SetActive(hiredNow);
}

void TemporaryHireStaffRegion::WriteTimer(float seconds) {
  if (platform::ui::Text* text = hireTimerText.Get()) text->SetText(FormatHireTimerInto(timerText, seconds));
}
