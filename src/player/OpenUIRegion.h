#pragma once

#include "platform/core/Ref.h"
#include "platform/rx/CompositeDisposable.h"
#include "util/UniqueGuidRef.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
}  // namespace platform

class ActionInteractRegion;

// A floor region that opens a popup: hidden until the unlock progress reaches
// its entry's level, then every completed hold drains the ring and opens it.
class OpenUIRegion : public VLBehaviour {
 public:
  UniqueGuidRef progressUnlockIDRef;
  platform::Ref<platform::GameObject> progressUnlockRoot;
  platform::Ref<ActionInteractRegion> actionInteractRegion;

  static void Describe(platform::Fields<OpenUIRegion>& f);
  bool IsOpen() const { return opened; }
  int OpenCount() const { return openCount; }

 protected:
  void Start() override;
  void OnDestroy() override;
  virtual void OpenPopup() = 0;

 private:
  void OnGatePassed();

  platform::rx::CompositeDisposable subscriptions;
  bool opened = false;
  int openCount = 0;
};
