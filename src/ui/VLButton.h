#pragma once

#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

class ButtonAnim;

// A button that shows and hides through its animator when it has one.
class VLButton : public VLBehaviour {
 public:
  platform::Ref<ButtonAnim> buttonAnim;

  static void Describe(platform::Fields<VLButton>& f);

  // Takes the ButtonAnim of its object when none is set.
  void Setup();
  void Show(bool instant);
  void Hide(bool instant);

 protected:
  void Awake() override { Setup(); }
};
