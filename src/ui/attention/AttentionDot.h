#pragma once

#include "platform/core/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Unit.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
}  // namespace platform

class IReactiveAttentionItem;

// The red dot on a button. It shows one flag, one reactive item or one
// trigger stream; a new binding replaces the previous one.
class AttentionDot : public VLBehaviour {
 public:
  platform::Ref<platform::GameObject> graphicsRoot;

  static void Describe(platform::Fields<AttentionDot>& f);

  // Shown while the flag is true; hidden when the stream completes.
  void Initialize(const platform::rx::Observable<bool>& state);
  // Shown by every event; hidden when the stream completes.
  void Initialize(const platform::rx::Observable<platform::rx::Unit>& trigger);
  void Initialize(const IReactiveAttentionItem& item);
  void ToggleVisibility(bool visible);
  bool IsShown() const;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Bind(platform::rx::Disposable next);

  platform::rx::Disposable binding;
};
