#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

namespace platform {
class Transform;
template <class T>
class Fields;
namespace ui {
class Text;
}
}  // namespace platform

// The money box of the play screen: its label, and the icon flying money aims at.
class MoneyLabelContainer : public VLBehaviour {
 public:
  platform::Ref<platform::ui::Text> moneyLabel;
  platform::Ref<platform::Transform> moneyIconTransform;

  static void Describe(platform::Fields<MoneyLabelContainer>& f);

  // Where flying money lands: the icon's centre in canvas units.
  platform::Vector2 MoneyIconPosition() const;
  // A short bump of the icon as a coin arrives.
  void Pulse();
  int PulseCount() const { return pulses; }

 protected:
  void OnDestroy() override;

 private:
  int pulses = 0;
};
