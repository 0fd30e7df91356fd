#pragma once

#include "platform/core/Ref.h"
#include "platform/data/Fields.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/ui/Text.h"
#include "util/MoneyUtils.h"
#include "util/VLBehaviour.h"

// A text that always shows the wallet of the loaded zone in the money format.
class MoneyLabel : public VLBehaviour {
 public:
  static void Describe(platform::Fields<MoneyLabel>& f);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::ui::Text> label;
  platform::rx::SerialDisposable moneySubscription;
  MoneyUtils::Buffer buffer{};
};
