#pragma once

class IZooSite;

// What the hub tells an animal thief it has just made: the enclosure to rob.
class IAnimalThief {
 public:
  virtual ~IAnimalThief() = default;
  virtual void Initialize(IZooSite& zooSite) = 0;
  // The zone is closing: an animal still held goes back into the saved
  // record before the hub saves it for the last time.
  virtual void GiveBackBeforeUnload() = 0;

 protected:
  IAnimalThief() = default;
};
