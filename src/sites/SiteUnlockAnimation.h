#pragma once

#include <functional>

#include "util/VLBehaviour.h"

// The presentation of a site opening during play.
class SiteUnlockAnimation : public VLBehaviour {
 public:
  // False when there is nothing to play: the site then switches its views
  // itself. When true, `doneAction` runs once the animation has ended.
  virtual bool PlayAnimation(std::function<void()> doneAction) = 0;
};
