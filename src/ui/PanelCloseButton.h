#pragma once

#include "util/VLBehaviour.h"

// Closes the panel it sits in when its button is clicked: the OK and ✕
// buttons of templates that have no panel class of their own.
class PanelCloseButton : public VLBehaviour {
 protected:
  void Awake() override;
};
