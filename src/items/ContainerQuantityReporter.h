#pragma once

#include <string>

#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/Fields.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "util/VLBehaviour.h"

// The "3/5" label of a container with the icon of its kind. Hidden until the
// container is initialised; then it redraws on every published state, repeats
// included, so it always shows the current count.
class ContainerQuantityReporter : public VLBehaviour {
 public:
  // Shows the label with `itemIcon` (no icon when none).
  void Initialize(platform::ui::SpritePtr itemIcon);
  void UpdateState(int count, int capacity);

  // For reporters built in code; prefabs author the four fields instead.
  void Observe(ItemContainer& container, platform::GameObject& graphics, platform::ui::Text& label,
               platform::ui::Image& icon);

  static void Describe(platform::Fields<ContainerQuantityReporter>& f);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void WaitForContainer();
  void OnContainerInitialized();

  platform::Ref<ItemContainer> observedItemContainer;
  platform::Ref<platform::GameObject> graphicsRoot;
  platform::Ref<platform::ui::Text> quantityLabel;
  platform::Ref<platform::ui::Image> itemIconImage;
  // Shown by a container of any kind (the keeper's hands), so its "0/5" reads
  // as what it counts; empty: no icon.
  std::string fallbackIcon;
  platform::rx::SerialDisposable containerInitializedStateSubscription;
  platform::rx::SerialDisposable stateSubscription;
};
