#pragma once

class InteractRegion;

namespace platform {
class Transform;
}

namespace Tamberlin {

class CharacterAnimationController;
class IFishingSite;

// Whoever can fish at a fishing site: the player and the fisher staff. The
// site seats the fisherman, drives its animations while it fishes and lets it
// go again.
class IFisherman {
 public:
  virtual ~IFisherman() = default;

  virtual CharacterAnimationController* AnimationController() const = 0;
  // On: rod and hat out, hands put away, animations left to the site. Off: back to normal.
  virtual void ToggleFishingMode(bool on) = 0;
  virtual platform::Transform& Transform() const = 0;
  // Called by the site once it accepted the fisherman through `interactRegion`.
  virtual void OnEnterFishingSite(IFishingSite& fishingSite, InteractRegion& interactRegion) = 0;
};

}  // namespace Tamberlin
