#pragma once

#include "platform/rx/Observable.h"
#include "ui/attention/IAttentionItem.h"

// An attention item whose state can be watched (a dot binds to it).
class IReactiveAttentionItem : public virtual IAttentionItem {
 public:
  virtual platform::rx::Observable<bool> HasAttentionState() const = 0;
};
