#pragma once

// What the zone hub asks of the zone's player: the thief chase (no new thief
// while one is chased, no gift popup during a chase).
class IPlayer {
 public:
  virtual ~IPlayer() = default;

  virtual bool IsInThiefMode() const = 0;
  virtual void ToggleThiefMode(bool on) = 0;

 protected:
  IPlayer() = default;
};
