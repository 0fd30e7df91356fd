#pragma once

#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Unit.h"

namespace Tamberlin::Data {

// A value-less notification that holds a current value: a new subscriber hears
// it at once, then at every Notify. Never stored.
class StateChange {
 public:
  platform::rx::Observable<platform::rx::Unit> Observe() const { return property.Observe(); }
  void Notify() { property.SetValueAndForceNotify(platform::rx::Unit{}); }
  void Complete() { property.OnCompleted(); }

 private:
  platform::rx::ReactiveProperty<platform::rx::Unit> property;
};

}  // namespace Tamberlin::Data
