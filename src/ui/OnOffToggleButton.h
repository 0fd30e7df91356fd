#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/rx/Subject.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
}  // namespace platform

// A switch showing its on or off look. Disabling it drops every subscriber
// of StateUpdated: whoever shows it subscribes again.
class OnOffToggleButton : public VLBehaviour {
 public:
  platform::Ref<platform::GameObject> onLayer;
  platform::Ref<platform::GameObject> offLayer;
  bool isOn = false;

  static void Describe(platform::Fields<OnOffToggleButton>& f);

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value) { SetValue(value, true); }
  void SetValue(bool value, bool notify);
  void SetValueWithoutNotify(bool value) { SetValue(value, false); }
  void Toggle() { SetValue(!isOn, true); }
  platform::rx::Observable<bool> StateUpdated() const { return stateUpdated->Observe(); }
  size_t SubscriberCount() const { return stateUpdated->ObserverCount(); }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  std::unique_ptr<platform::rx::Subject<bool>> stateUpdated = std::make_unique<platform::rx::Subject<bool>>();
};
