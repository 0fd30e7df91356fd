#pragma once

// The zone's guided start as the hub sees it: started on the zone's first
// frame while the saved game says it is not over.
class ITutorialManager {
 public:
  virtual ~ITutorialManager() = default;

  virtual void Initialize() = 0;

 protected:
  ITutorialManager() = default;
};
