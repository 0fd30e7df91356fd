#pragma once

#include <deque>
#include <functional>

#include "core/IFocusGuide.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "util/SingletonDestroy.h"

namespace platform {
template <class T>
class Fields;
}

class VirtualFocusCamera;

// Camera focus sessions and the on-world pointer of the zone. Sessions run
// one at a time, in the order they were registered: the camera glides to the
// target, holds it for 1.5 s, then either hands over to the entry's finished
// action (which ends the session with StopCurrentFocus when it is ready) or
// ends by itself half a second later. The camera goes back to the player only
// once no session is left.
class GuideManager : public SingletonDestroy<GuideManager>, public IFocusGuide {
 public:
  static constexpr float FocusHoldDuration = 1.5f;
  static constexpr float FocusReleaseDelay = 0.5f;

  platform::Ref<VirtualFocusCamera> virtualFocusCamera;
  platform::Ref<platform::GameObject> targetIndicatorObject;

  // The zone's guide; a scene still being built is searched too, and one is
  // made when the zone has none.
  static GuideManager* Instance();

  void RegisterFocusTarget(FocusEntry entry) override;
  void StopCurrentFocus() override;
  void ShowTargetIndicator(const platform::Transform& point);
  void HideTargetIndicator();

  bool HasActiveFocusSession() const override { return hasActiveFocusSession; }
  platform::Component& GuideComponent() override { return *this; }
  size_t QueuedFocusCount() const { return focusTargetQueue.size(); }

  static void Describe(platform::Fields<GuideManager>& f);

 protected:
  void Awake() override;

 private:
  void HandleNextFocusTarget();
  platform::Routine FocusSession(FocusEntry entry);

  static inline platform::Ref<GuideManager> known;
  bool hasActiveFocusSession = false;
  bool indicatorShownBySession = false;
  std::deque<FocusEntry> focusTargetQueue;
};
