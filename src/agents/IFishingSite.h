#pragma once

namespace Tamberlin {

class IFisherman;

// What a fisherman knows of the pier it sits on: only how to get up again.
// Implemented by a scene component, so a fisherman can keep it weakly.
class IFishingSite {
 public:
  virtual ~IFishingSite() = default;

  // Only the current fisher can leave; false for anyone else.
  virtual bool TryLeave(IFisherman& fisherman) = 0;
};

}  // namespace Tamberlin
