#pragma once

#include <functional>

#include "core/ServiceLookup.h"
#include "platform/core/Ref.h"

namespace platform {
class Component;
class Transform;
}  // namespace platform

// The zone's camera focus queue as sites and the hub use it. The guide of
// the progression layer implements it; the composition root installs the
// lookup.
class IFocusGuide : public ServiceLookup<IFocusGuide> {
 public:
  // A camera focus request: the camera glides to the target, holds it, then
  // hands over to the finished action.
  struct FocusEntry {
    platform::Ref<platform::Transform> FocusTarget;
    bool ShowArrowIndicator = false;
    float FocusOrthoSize = 0.0f;  // 0 or less: the focus camera's default
    float PreFocusWait = 0.0f;    // seconds before the camera moves
    std::function<void()> FocusFinishedAction;
  };

  virtual ~IFocusGuide() = default;

  virtual void RegisterFocusTarget(FocusEntry entry) = 0;
  virtual void StopCurrentFocus() = 0;
  // A focus session (or a tutorial step) holds the camera.
  virtual bool HasActiveFocusSession() const = 0;
  // The guide's component, to bind delayed steps to the guide's lifetime.
  virtual platform::Component& GuideComponent() = 0;

 protected:
  IFocusGuide() = default;
};
