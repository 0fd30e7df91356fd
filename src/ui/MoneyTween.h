#pragma once

#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"
#include "util/MoneyUtils.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
namespace ui {
class Text;
}
}  // namespace platform

// A money label that counts to each new amount of the game's money in 0.2 s.
class MoneyTween : public VLBehaviour {
 public:
  platform::Ref<platform::ui::Text> moneyText;

  static void Describe(platform::Fields<MoneyTween>& f);
  int ShownMoney() const { return _currentMoney; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Show(int money);

  int _currentMoney = 0;
  platform::rx::Disposable moneySubscription;
  MoneyUtils::Buffer buffer{};
};
