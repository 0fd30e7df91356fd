#pragma once

namespace Tamberlin {

class IFisherman;

// What a fisherman knows of a pier: how to sit down on it and get up again.
// Implemented by a scene component, so a fisherman can keep it weakly.
class IFishingSite {
 public:
  virtual ~IFishingSite() = default;

  // False while someone else fishes there; on success the fisherman is seated
  // and the catch starts.
  virtual bool TryEnter(IFisherman& fisherman) = 0;
  // Only the current fisher can leave; false for anyone else.
  virtual bool TryLeave(IFisherman& fisherman) = 0;
};

}  // namespace Tamberlin
