#pragma once

#include <string>

#include "platform/core/Math.h"

class Item;
class ItemContainer;
namespace platform {
class Transform;
}

// The zone's checkout as visitors, the cashier, thieves and the hub see it:
// where visitors pay, and the pile their money lands on.
class ICheckoutSite {
 public:
  virtual ~ICheckoutSite() = default;

  virtual ItemContainer* MoneyItemContainer() const = 0;
  // Where a visitor stands to pay.
  virtual platform::Transform* CheckoutPoint() const = 0;
  // What a visitor on its way to pay shows in its bubble.
  virtual std::string Icon() const = 0;
  // Lays `amount` out as bundles flying in from `spawnPoint`; what does not
  // fit on a full pile is lost.
  virtual void AddMoney(int amount, const platform::Vector3& spawnPoint) = 0;
  // The same from one unit above the checkout point (idle income).
  virtual void AddMoney(int amount) = 0;
  // A bundle above the checkout point, not on the pile and with no amount.
  virtual Item* CreateMoneyItem() = 0;
  // Credits the whole pile at once; the bundles fly to `collector` only on screen.
  virtual void CollectMoney(platform::Transform& collector) = 0;
  virtual bool IsVisibleToCamera() = 0;

 protected:
  ICheckoutSite() = default;
};
