#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "util/UniqueGuidRef.h"
#include "util/VLBehaviour.h"

class ActionInteractRegion;
namespace platform {
class GameObject;
class Transform;
template <class T>
class Fields;
namespace ui {
class Text;
}
}  // namespace platform
namespace Tamberlin::Staff {
class IStaffSite;
class StaffController;
}  // namespace Tamberlin::Staff

// The floor patch by a staff room that lends one more staff member for a
// rewarded advert. The lent staff member waits off duty at its standby point;
// after the advert it works for the room's hire time, shown as a countdown,
// then walks back and the region offers again.
class TemporaryHireStaffRegion : public VLBehaviour {
 public:
  platform::Ref<platform::Transform> staffStandbyStopPoint;  // optional
  platform::Ref<platform::Transform> staffIdleStopPoint;     // optional
  platform::Ref<platform::GameObject> progressUnlockRoot;
  platform::Ref<ActionInteractRegion> actionInteractRegion;
  platform::Ref<platform::ui::Text> hireTimerText;
  platform::Ref<platform::GameObject> offerLayer;
  platform::Ref<platform::GameObject> hiredLayer;
  platform::Ref<platform::GameObject> linkedStaffSite;  // the object with the staff room
  UniqueGuidRef progressUnlockIDRef;                    // the room's own when empty
  platform::Ref<platform::Transform> fxSpawnPoint;

  // Seconds shown as "mm:ss" (the minutes and seconds of the span); below
  // zero shows "00:00".
  static std::string FormatHireTimer(float seconds);
  using TimerBuffer = std::array<char, 8>;
  // The same into `buffer`, without allocating: the countdown ticks every second.
  static std::string_view FormatHireTimerInto(TimerBuffer& buffer, float seconds);

  static void Describe(platform::Fields<TemporaryHireStaffRegion>& f);

  // For tests and screens.
  Tamberlin::Staff::StaffController* Staff() const;
  bool IsOffering() const { return offering; }
  bool IsHired() const { return hired; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGatePassed();
  void SpawnStaff();
  void MakeOffer();
  void OnHoldCompleted();
  void Hire();
  void OnHireSessionEnd();
  void ShowLayers(bool hiredNow);
  void WriteTimer(float seconds);

  platform::InterfaceRef<Tamberlin::Staff::IStaffSite> staffSite;
  platform::Ref<Tamberlin::Staff::StaffController> staff;
  float hireDuration = 0.0f;
  platform::rx::Disposable progressUnlockSubscription;
  platform::rx::CompositeDisposable staffHireSessionSubscriptions;
  platform::rx::Disposable hireSessionEndSubscription;
  TimerBuffer timerText{};
  bool offering = false;
  bool hired = false;
};
