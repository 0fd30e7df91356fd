#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/rx/Subject.h"
#include "util/MoneyUtils.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace platform

// A price or action button whose look follows what it does now: buy with
// money, watch an advert, not enough money.
class ShopButton : public VLBehaviour {
 public:
  enum class ShopButtonType : int32_t {
    BuyWithGold = 0,
    BuyWithGem = 1,
    BuyWithMoney = 2,
    BuyByWatchingAds = 3,
    Acquired = 4,
    InUse = 5,
    Use = 6,
    Free = 7,
    InsufficientMoney = 8,
  };
  struct ButtonVisualEntry {
    ShopButtonType ButtonType = ShopButtonType::BuyWithMoney;
    platform::Ref<platform::GameObject> VisualObject;
    static void Describe(platform::Fields<ButtonVisualEntry>& f);
  };

  std::vector<ButtonVisualEntry> buttonVisualEntries;
  std::vector<platform::Ref<platform::ui::Button>> buttons;
  platform::Ref<platform::ui::Text> priceInMoneyText;

  static void Describe(platform::Fields<ShopButton>& f);

  ShopButtonType ButtonType() const { return buttonType; }
  // Shows exactly the visuals of that type.
  void SetButtonType(ShopButtonType type);
  void SetPriceInMoney(int value);
  // The price it shows now (0 before one is set).
  int PriceInMoney() const { return priceInMoney; }
  platform::rx::Observable<ShopButton*> ButtonClicked() const { return clicked.Observe(); }
  // As a click on it would.
  void Click() { clicked.OnNext(this); }

 protected:
  void Awake() override;

 private:
  ShopButtonType buttonType = ShopButtonType::BuyWithMoney;
  platform::rx::Subject<ShopButton*> clicked;
  MoneyUtils::Buffer priceBuffer{};
  int priceInMoney = 0;
};
