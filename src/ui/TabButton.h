#pragma once

#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
}  // namespace platform

class TabGroup;

// One tab of a TabGroup: its normal and selected looks; a click asks the group
// to select it.
class TabButton : public VLBehaviour {
 public:
  platform::Ref<TabGroup> tabGroup;
  platform::Ref<platform::GameObject> normalLayer;
  platform::Ref<platform::GameObject> selectedLayer;

  static void Describe(platform::Fields<TabButton>& f);

  void SetSelected(bool selected);
  bool IsSelected() const { return selectedState; }
  // What a click on its button does.
  void OnClick();

 protected:
  void Awake() override;

 private:
  bool selectedState = false;
};
