#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "util/MoneyUtils.h"

namespace platform {
class Scene;
namespace ui {
class Text;
}
}  // namespace platform

// The demo's heads-up display: a money counter that climbs, a lion badge, a
// button that counts its clicks, the floating joystick, and a price tag
// hanging over the unlock pad in the world.
class DemoHud : public platform::Component {
 public:
  static constexpr const char* ClickButtonName = "ClickButton";

  static DemoHud& Build(platform::Scene& scene);
  int Clicks() const { return clicks; }

 protected:
  void Update() override;

 private:
  void OnClicked();
  void ShowClicks();

  platform::Ref<platform::ui::Text> moneyLabel;
  platform::Ref<platform::ui::Text> clickLabel;
  MoneyUtils::Buffer moneyText{};
  float money = 1200.0f;
  int shownMoney = -1;
  int clicks = 0;
};
