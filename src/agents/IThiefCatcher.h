#pragma once

#include <functional>
#include <span>

class Item;

namespace platform {
class Transform;
}

namespace Tamberlin {

// Whoever can catch a thief: the player and the security staff. A thief that
// touches one asks it to play the catch and hands back what it stole.
class IThiefCatcher {
 public:
  virtual ~IThiefCatcher() = default;

  // The chest point returned money flies to.
  virtual platform::Transform* MiddleBodyPoint() const = 0;
  // Each item flies to the catcher and credits what its bundle held when it lands.
  virtual void CollectMoneyItems(std::span<Item* const> moneyItems) = 0;
  // Turns to `thiefPoint`, strikes, then runs `doneAction` (when given).
  virtual void PlayCatchThiefAnimation(platform::Transform& thiefPoint, std::function<void()> doneAction) = 0;
};

}  // namespace Tamberlin
